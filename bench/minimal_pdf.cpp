// minimal_pdf OUT N [HEADS]: the floor for the export benchmarks: a bare Qt program that writes
// HEADS numbers (1 unless given) per page, in the same font, on N Letter pages at 300 dpi.
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3 && argc != 4)
        return 2;
    const int pages = std::atoi(argv[2]);
    const int heads = argc == 4 ? std::atoi(argv[3]) : 1;
    QPdfWriter writer(QString::fromLocal8Bit(argv[1]));
    writer.setResolution(300);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(88);
    font.setBold(true);
    painter.setFont(font);
    for (int i = 1; i <= pages; ++i) {
        if (i > 1)
            writer.newPage();
        for (int h = 0; h < heads; ++h)
            painter.drawText(QPointF(37 + (h % 2) * 1200, 155 + (h / 2) * 700),
                             QStringLiteral("No. %1").arg(i + 1000 * h, 5, 10, QLatin1Char('0')));
    }
    return painter.end() ? 0 : 1;
}
