#include "dlgcustomfont.h"

#include "model/cp1252.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFrame>
#include <QGridLayout>
#include <QPushButton>
#include <cmath>
#include <cstring>

namespace {

// Windows character sets and the scripts the font chooser offers.
struct Script
{
    QFontDatabase::WritingSystem system;
    std::uint8_t charset;
};

constexpr Script kScripts[] = {
    {QFontDatabase::Latin, 0},              // ANSI_CHARSET
    {QFontDatabase::Symbol, 2},             // SYMBOL_CHARSET
    {QFontDatabase::Japanese, 128},         // SHIFTJIS_CHARSET
    {QFontDatabase::Korean, 129},           // HANGUL_CHARSET
    {QFontDatabase::SimplifiedChinese, 134}, // GB2312_CHARSET
    {QFontDatabase::TraditionalChinese, 136}, // CHINESEBIG5_CHARSET
    {QFontDatabase::Greek, 161},
    {QFontDatabase::Vietnamese, 163},
    {QFontDatabase::Hebrew, 177},
    {QFontDatabase::Arabic, 178},
    {QFontDatabase::Cyrillic, 204},         // RUSSIAN_CHARSET
    {QFontDatabase::Thai, 222},
};

QColor toQColor(std::uint32_t cr)
{
    return QColor(int(cr & 0xFF), int((cr >> 8) & 0xFF), int((cr >> 16) & 0xFF));
}

std::uint32_t toColorRef(const QColor &c)
{
    return std::uint32_t(c.red()) | std::uint32_t(c.green()) << 8 | std::uint32_t(c.blue()) << 16;
}

// The chooser's script list: the one combo box of Qt's font dialog.
QComboBox *scriptList(QFontDialog *chooser)
{
    const QList<QComboBox *> boxes = chooser->findChildren<QComboBox *>();
    return boxes.size() == 1 ? boxes.first() : nullptr;
}

QFont fontOf(const LOGFONT &lf)
{
    QFont font(Cp1252::toUnicode(QByteArray(lf.lfFaceName, qsizetype(strnlen(lf.lfFaceName, sizeof lf.lfFaceName)))));
    // The record holds points, negative for the character height.
    const int points = lf.lfHeight == 0 ? 12 : std::abs(lf.lfHeight);
    font.setPointSize(std::clamp(points, 1, 1638));
    font.setWeight(QFont::Weight(lf.lfWeight <= 0 ? 400 : std::clamp(int(lf.lfWeight), 1, 1000)));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    // A face the chooser does not list (an alias such as Times New Roman, or one this machine
    // lacks) is shown as the face it resolves to, so its styles and sizes can be chosen.
    if (!QFontDatabase::families().contains(font.family()))
        font.setFamily(QFontInfo(font).family());
    return font;
}

} // namespace

CDlgCustomFont::CDlgCustomFont(const LOGFONT *font, std::uint32_t color, QWidget *parent)
    : QDialog(parent), m_lfStart(font ? *font : defaultHeadFont()), m_crColor(color)
{
    setObjectName(QStringLiteral("CDlgCustomFont"));
    setWindowTitle(tr("Font"));
    m_pChooser = new QFontDialog(this);
    m_pChooser->setObjectName(QStringLiteral("fontChooser"));
    m_pChooser->setWindowFlags(Qt::Widget);
    m_pChooser->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    if (font) {
        m_pChooser->setCurrentFont(fontOf(*font));
        if (QComboBox *scripts = scriptList(m_pChooser)) {
            for (const Script &s : kScripts)
                if (s.charset == font->lfCharSet) {
                    const int i = scripts->findText(QFontDatabase::writingSystemName(s.system));
                    if (i >= 0) {
                        scripts->setCurrentIndex(i);
                        emit scripts->activated(i);
                        m_pChooser->setCurrentFont(fontOf(*font));
                    }
                }
        }
    }
    m_strShownFamily = m_pChooser->currentFont().family();

    m_pSwatch = new QFrame(this);
    m_pSwatch->setObjectName(QStringLiteral("colorSwatch"));
    m_pSwatch->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_pSwatch->setAutoFillBackground(true);
    m_pSwatch->setFixedSize(45, 40);
    auto *colorButton = new QPushButton(tr("&Color"), this);
    colorButton->setObjectName(QStringLiteral("colorButton"));
    connect(colorButton, &QPushButton::clicked, this, &CDlgCustomFont::OnColor);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QGridLayout(this);
    layout->addWidget(m_pChooser, 0, 0, 1, 3);
    layout->addWidget(colorButton, 1, 0);
    layout->addWidget(m_pSwatch, 1, 1);
    layout->addWidget(buttons, 2, 0, 1, 3);
    layout->setColumnStretch(2, 1);
    setColor(color);
}

void CDlgCustomFont::setColor(std::uint32_t color)
{
    m_crColor = color & 0xFFFFFF;
    QPalette p = m_pSwatch->palette();
    p.setColor(QPalette::Window, toQColor(m_crColor));
    m_pSwatch->setPalette(p);
    m_pSwatch->update();
}

void CDlgCustomFont::OnColor()
{
    const QColor chosen = QColorDialog::getColor(toQColor(m_crColor), this, tr("Color"),
                                                 QColorDialog::DontUseNativeDialog);
    if (chosen.isValid())
        setColor(toColorRef(chosen));
}

LOGFONT CDlgCustomFont::logFont() const
{
    const QFont f = m_pChooser->currentFont();
    LOGFONT lf = m_lfStart; // precision, quality and pitch stay as they were
    lf.lfHeight = -std::max(1, int(std::lround(f.pointSizeF())));
    lf.lfWidth = 0;
    lf.lfEscapement = lf.lfOrientation = 0;
    lf.lfWeight = f.weight();
    lf.lfItalic = f.italic() ? 1 : 0;
    lf.lfUnderline = f.underline() ? 1 : 0;
    lf.lfStrikeOut = f.strikeOut() ? 1 : 0;
    if (QComboBox *scripts = scriptList(m_pChooser)) {
        for (const Script &s : kScripts)
            if (scripts->currentText() == QFontDatabase::writingSystemName(s.system))
                lf.lfCharSet = s.charset;
    }
    // A face this machine lacks is shown as a substitute; unless another face was chosen, the
    // record keeps the one it had, so the template stays as it was made.
    if (f.family() != m_strShownFamily) {
        const QByteArray face = Cp1252::fromUnicode(f.family()).left(sizeof lf.lfFaceName - 1);
        std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
        std::memcpy(lf.lfFaceName, face.constData(), size_t(face.size()));
    }
    return lf;
}
