#include "dlgcustomfont.h"

#include "color/colorprofiles.h"
#include "dialogmnemonics.h"
#include "model/cp1252.h"
#include "typedlist.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <cmath>
#include <cstring>

namespace {

// Windows character sets and the scripts they stand for.
struct Script
{
    QFontDatabase::WritingSystem system;
    std::uint8_t charset;
};

// The script box offers these in this order, less those the face does not support. A record whose
// charset is not offered shows the first entry instead, and font() leaves its charset alone until
// another is chosen.
constexpr Script kScripts[] = {
    {QFontDatabase::Latin, 0},                // ANSI_CHARSET
    {QFontDatabase::Symbol, 2},               // SYMBOL_CHARSET
    {QFontDatabase::Japanese, 128},           // SHIFTJIS_CHARSET
    {QFontDatabase::Korean, 129},             // HANGUL_CHARSET
    {QFontDatabase::SimplifiedChinese, 134},  // GB2312_CHARSET
    {QFontDatabase::TraditionalChinese, 136}, // CHINESEBIG5_CHARSET
    {QFontDatabase::Greek, 161},
    {QFontDatabase::Vietnamese, 163},
    {QFontDatabase::Hebrew, 177},
    {QFontDatabase::Arabic, 178},
    {QFontDatabase::Cyrillic, 204}, // RUSSIAN_CHARSET
    {QFontDatabase::Thai, 222},
};

// The record holds whole points; this bound keeps the twip height within 16 bits.
constexpr int kMaxPoints = 1638;
// The sample shows larger sizes at this size: it is a look at the face, not at the size.
constexpr int kMaxSamplePoints = 72;

// The faces by name alone: the record holds no foundry, so "Nimbus Sans [urw]" and
// "Nimbus Sans [UKWN]" are one entry.
QStringList installedFamilies()
{
    // Anchored at the end, so brackets inside a name stay; the spaces before the foundry go with
    // it.
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]\\s*$"));
    QStringList families;
    for (const QString &f : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(f))
            families << QString(f).remove(foundry);
    // Two foundries of one face have become the same name by now.
    families.removeDuplicates();
    return families;
}

// Italic or oblique: the record knows only a slant.
bool slanted(const QString &family, const QString &style)
{
    // The size plays no part in the answer; font() just needs one.
    return QFontDatabase::font(family, style, 12).style() != QFont::StyleNormal;
}

// The family's style nearest to a weight and slant: the slant first, then the weight.
QString nearestStyle(const QString &family, int weight, bool italic)
{
    QString best;
    int bestScore = INT_MAX;
    for (const QString &style : QFontDatabase::styles(family)) {
        // The penalty outweighs any difference in weight, which stays below 1000. Asked for 700
        // italic, an upright Bold of 700 scores 10000 and an Italic of 400 scores 300, so the
        // Italic wins.
        const int score = (slanted(family, style) != italic ? 10000 : 0) +
                          std::abs(QFontDatabase::weight(family, style) - weight);
        // On a tie the style listed first stays. A family without styles gives an empty name.
        if (score < bestScore) {
            bestScore = score;
            best = style;
        }
    }
    return best;
}

QLabel *buddyLabel(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// An ink's share of one of the press's inks, as the fields show it: a percentage.
QString percentText(double share)
{
    // Five significant digits, without trailing zeros: 0.125 shows as 12.5 and 1 as 100.
    return QLocale().toString(share * 100, 'g', 5);
}

// The share a field holds, 0-1; none when it holds no percentage from 0 to 100.
std::optional<double> typedShare(const QString &text)
{
    bool ok = false;
    double percent = QLocale().toDouble(text.trimmed(), &ok);
    // A number the user's locale cannot read gets a second chance in the C locale, so that a
    // decimal point is taken where the locale writes a comma.
    if (!ok)
        percent = QLocale::c().toDouble(text.trimmed(), &ok);
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
    if (!ok || !(percent >= 0 && percent <= 100))
        return std::nullopt;
    return percent / 100;
}

// The value every item gives, or none where they differ.
template <class List, class Read> auto sharedValue(const List &items, const Read &read)
{
    using T = std::decay_t<decltype(read(items.front()))>;
    // An empty list gives none too: front() above is named for its type alone and is not run.
    std::optional<T> value;
    for (const auto &item : items) {
        const T v = read(item);
        if (value && !(*value == v))
            return std::optional<T>();
        value = v;
    }
    return value;
}

// Names a PDF file gives a meaning of their own in a Separation colour space.
bool reservedSpotName(const QString &name)
{
    // The match is exact, case included: "all" is an ordinary name.
    return name == QLatin1String("All") || name == QLatin1String("None");
}

} // namespace

// For a single head without an ink of its own: a default Ink in the given colour.
CDlgCustomFont::CDlgCustomFont(const HeadFont *font, const QColor &color, QWidget *parent)
    : CDlgCustomFont(font, color, {HeadInk{Ink(), color}}, parent)
{
}

CDlgCustomFont::CDlgCustomFont(const HeadFont *font, const QColor &color,
                               const QList<HeadInk> &inks, QWidget *parent)
    : QDialog(parent), m_start(font ? *font : HeadFont()), m_color(color), m_inks(inks)
{
    // The list is never left empty, since ink() takes the first entry without asking.
    if (m_inks.isEmpty())
        m_inks << HeadInk{Ink(), color};
    setObjectName(QStringLiteral("CDlgCustomFont"));
    setWindowTitle(tr("Font"));

    m_pFamily = new CTypedList(QStringLiteral("family"), true, this);
    m_pStyle = new CTypedList(QStringLiteral("style"), true, this);
    m_pSize = new CTypedList(QStringLiteral("size"), false, this);
    // Four digits are enough for kMaxPoints.
    m_pSize->edit()->setMaxLength(4);

    auto *effects = new QGroupBox(tr("Effects"), this);
    effects->setObjectName(QStringLiteral("effects"));
    m_pStrikeout = new QCheckBox(tr("Stri&keout"), effects);
    m_pStrikeout->setObjectName(QStringLiteral("strikeout"));
    m_pUnderline = new QCheckBox(tr("&Underline"), effects);
    m_pUnderline->setObjectName(QStringLiteral("underline"));
    m_pSwatch = new QFrame(effects);
    m_pSwatch->setObjectName(QStringLiteral("colorSwatch"));
    m_pSwatch->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_pSwatch->setAutoFillBackground(true);
    m_pSwatch->setFixedSize(45, 40);
    auto *colorButton = new QPushButton(tr("&Color"), effects);
    colorButton->setObjectName(QStringLiteral("colorButton"));
    colorButton->setAutoDefault(false); // Enter anywhere but on it presses OK
    auto *eg = new QGridLayout(effects);
    eg->addWidget(m_pStrikeout, 0, 0, 1, 2);
    eg->addWidget(m_pUnderline, 1, 0, 1, 2);
    eg->addWidget(colorButton, 2, 0, Qt::AlignBottom);
    eg->addWidget(m_pSwatch, 2, 1);
    eg->setColumnStretch(2, 1);

    auto *sample = new QGroupBox(tr("Sample"), this);
    sample->setObjectName(QStringLiteral("sampleBox"));
    m_pSample = new QLabel(sample);
    m_pSample->setObjectName(QStringLiteral("sample"));
    m_pSample->setAlignment(Qt::AlignCenter);
    m_pSample->setMinimumSize(180, 60);
    // The sample is the head as printed: its colour on white paper, in any theme.
    m_pSample->setAutoFillBackground(true);
    QPalette paper = m_pSample->palette();
    paper.setColor(QPalette::Window, Qt::white);
    m_pSample->setPalette(paper);
    auto *sg = new QVBoxLayout(sample);
    sg->addWidget(m_pSample);

    auto *inkBox = new QGroupBox(tr("Ink"), this);
    inkBox->setObjectName(QStringLiteral("inkBox"));
    // Has to come before the tab order below, which takes the channel fields from m_channels and
    // finds the preset buttons by their object names.
    buildInkBox(inkBox);

    m_pScript = new QComboBox(this);
    m_pScript->setObjectName(QStringLiteral("script"));
    m_pNote = new QLabel(this);
    m_pNote->setObjectName(QStringLiteral("fontNote"));
    m_pNote->setWordWrap(true);

    auto *buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);

    auto *layout = new QGridLayout(this);
    layout->addWidget(buddyLabel(tr("&Font:"), m_pFamily->edit(), this), 0, 0);
    layout->addWidget(buddyLabel(tr("Font st&yle:"), m_pStyle->edit(), this), 0, 1);
    layout->addWidget(buddyLabel(tr("&Size:"), m_pSize->edit(), this), 0, 2);
    layout->addWidget(m_pFamily, 1, 0);
    layout->addWidget(m_pStyle, 1, 1);
    layout->addWidget(m_pSize, 1, 2);
    layout->addWidget(buttons, 1, 3, Qt::AlignTop);
    layout->addWidget(effects, 2, 0, 2, 1);
    layout->addWidget(sample, 2, 1, 1, 2);
    auto *scriptRow = new QHBoxLayout;
    scriptRow->addWidget(buddyLabel(tr("Sc&ript:"), m_pScript, this));
    scriptRow->addWidget(m_pScript, 1);
    layout->addLayout(scriptRow, 3, 1, 1, 2);
    layout->addWidget(inkBox, 4, 0, 1, 3);
    layout->addWidget(m_pNote, 5, 0, 1, 4);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 2);
    layout->setColumnStretch(2, 1);
    // CDialogMnemonics follows the same focus chain, so this order also decides which control a
    // shared Alt+letter reaches next.
    const QList<QWidget *> tabs{m_pFamily->edit(),
                                m_pStyle->edit(),
                                m_pSize->edit(),
                                m_pStrikeout,
                                m_pUnderline,
                                colorButton,
                                m_pScript,
                                m_pInkKind,
                                inkBox->findChild<QPushButton *>("presetBlack"),
                                inkBox->findChild<QPushButton *>("presetRed"),
                                m_channels[0],
                                m_channels[1],
                                m_channels[2],
                                m_channels[3],
                                m_pSpotName,
                                m_pOverprint,
                                buttons->button(QDialogButtonBox::Ok),
                                buttons->button(QDialogButtonBox::Cancel)};
    for (qsizetype i = 1; i < tabs.size(); ++i)
        setTabOrder(tabs[i - 1], tabs[i]);

    // The record as the lists show it. A face this machine lacks (or an alias such as Times New
    // Roman) is shown as the face that takes its place, so its styles and sizes can be chosen.
    m_pFamily->setItems(installedFamilies());
    const QString face = m_start.family;
    m_pFamily->setCurrent(face);
    if (m_pFamily->current().isEmpty()) {
        // QFontInfo tells which face is really used when this one is asked for.
        const QString shown = QFontInfo(QFont(face)).family();
        m_pFamily->setCurrent(shown);
        if (!face.isEmpty() && !m_pFamily->current().isEmpty())
            m_pNote->setText(tr("%1 is not on this computer; %2 takes its place. The heads keep %1 "
                                "unless another font is chosen.")
                                 .arg(face, m_pFamily->current()));
    }
    // A weight of 0 or less means none was given and counts as 400. Both values must be set before
    // onFamilyChanged(), which picks the first style by them.
    m_nLastWeight = m_start.weight <= 0 ? 400 : std::clamp(m_start.weight, 1, 1000);
    m_bLastItalic = m_start.italic;
    // Called by hand, as nothing is connected yet. m_strShownFamily is still empty here, which
    // lets the note on a missing face appear.
    onFamilyChanged(m_pFamily->current());
    // The sign of the height is dropped for display: -14 and 14 both show 14, and 0 shows 12.
    m_nShownSize = std::clamp(m_start.height == 0 ? 12 : std::abs(m_start.height), 1, kMaxPoints);
    m_pSize->setCurrent(QString::number(m_nShownSize));
    m_pUnderline->setChecked(m_start.underline);
    m_pStrikeout->setChecked(m_start.strikeOut);
    // The entries exist only after onFamilyChanged() has filled the box for this face.
    const int script = m_pScript->findData(int(m_start.script));
    if (script >= 0)
        m_pScript->setCurrentIndex(script);
    // What the lists show once filled, which may differ from the record. font() treats a list that
    // still shows this as untouched, so these must be taken before the user can change anything.
    m_strShownFamily = m_pFamily->current();
    m_strShownStyle = m_pStyle->current();
    m_nShownScript = m_pScript->currentData().isValid() ? m_pScript->currentData().toInt() : -1;

    // Connected only now, so that filling the lists above does not run these slots half way
    // through.
    connect(m_pFamily, &CTypedList::currentChanged, this, &CDlgCustomFont::onFamilyChanged);
    connect(m_pStyle, &CTypedList::currentChanged, this, &CDlgCustomFont::onStyleChanged);
    connect(m_pSize->edit(), &QLineEdit::textChanged, this, &CDlgCustomFont::updateSample);
    connect(m_pStrikeout, &QCheckBox::toggled, this, &CDlgCustomFont::updateSample);
    connect(m_pUnderline, &QCheckBox::toggled, this, &CDlgCustomFont::updateSample);
    connect(m_pScript, &QComboBox::currentIndexChanged, this, &CDlgCustomFont::updateSample);
    connect(colorButton, &QPushButton::clicked, this, &CDlgCustomFont::OnColor);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgCustomFont::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A child of the dialog, which deletes it.
    new CDialogMnemonics(this);
    // Set directly and not through setColor(), which would enter the colour in m_change and count
    // as an edit of the ink.
    m_color = color.isValid() ? color.toRgb() : QColor(Qt::black);
    m_color.setAlpha(255);
    showInks();
    m_pFamily->edit()->setFocus();
}

// Rebuilds the styles, sizes and scripts for a new face and keeps the earlier choice of each where
// it can. The style is settled before the sizes, which depend on it.
void CDlgCustomFont::onFamilyChanged(const QString &family)
{
    if (family.isEmpty())
        return; // a name being typed: the styles stay until it names a face
    // The note on a missing face holds only while its stand-in is chosen.
    m_pNote->setVisible(!m_pNote->text().isEmpty() &&
                        (m_strShownFamily.isEmpty() || family == m_strShownFamily));
    const QStringList styles = QFontDatabase::styles(family);
    m_pStyle->setItems(styles);
    {
        // The style goes on as it was where the new face has it.
        const QSignalBlocker quiet(m_pStyle);
        // With signals held back, a style picked here as a substitute does not reach
        // onStyleChanged(). m_strLastStyle therefore keeps the user's own choice, and "Bold
        // Italic" comes back with the next face that has it.
        m_pStyle->setCurrent(styles.contains(m_strLastStyle)
                                 ? m_strLastStyle
                                 : nearestStyle(family, m_nLastWeight, m_bLastItalic));
    }
    QStringList sizes;
    for (int points : QFontDatabase::pointSizes(family, m_pStyle->current()))
        sizes << QString::number(points);
    // Kept as text and put back after the refill, since a typed size need not be in the new face's
    // list.
    const QString size = m_pSize->text();
    m_pSize->setItems(sizes);
    m_pSize->setCurrent(size);

    // Read before clear() empties the box; -1 matches no entry.
    const int charset = m_pScript->currentData().isValid() ? m_pScript->currentData().toInt() : -1;
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
    // Clearing and refilling move the current index, and each move would redraw the sample.
    const QSignalBlocker quiet(m_pScript);
    m_pScript->clear();
    for (const Script &s : kScripts)
        if (systems.contains(s.system))
            m_pScript->addItem(QFontDatabase::writingSystemName(s.system), int(s.charset));
    // A script the new face lacks gives -1 from findData() and falls back to the first entry.
    m_pScript->setCurrentIndex(std::max(0, m_pScript->findData(charset)));
    updateSample();
}

// Remembers the style, its weight and its slant for the next face: the name is tried first, the
// other two when the name is missing there. While either text names nothing, the last full choice
// stays.
void CDlgCustomFont::onStyleChanged()
{
    const QString family = m_pFamily->current(), style = m_pStyle->current();
    if (!family.isEmpty() && !style.isEmpty()) {
        m_strLastStyle = style;
        m_nLastWeight = QFontDatabase::weight(family, style);
        m_bLastItalic = slanted(family, style);
    }
    updateSample();
}

// The size in the field, or 0 when it is no whole number from 1 to kMaxPoints: " 12 " gives 12,
// while "12.5", "0" and "1639" give 0.
int CDlgCustomFont::typedSize() const
{
    bool ok = false;
    const int points = m_pSize->text().trimmed().toInt(&ok);
    return ok && points >= 1 && points <= kMaxPoints ? points : 0;
}

void CDlgCustomFont::updateSample()
{
    const QString family = m_pFamily->current();
    // While a name is being typed the last sample stays.
    if (family.isEmpty())
        return;
    // A typed 100 is drawn at 72. An unusable text falls back to the size the dialog opened with,
    // which the next line caps in the same way.
    const int points = typedSize() ? std::min(typedSize(), kMaxSamplePoints) : m_nShownSize;
    QFont f = QFontDatabase::font(family, m_pStyle->current(), std::min(points, kMaxSamplePoints));
    f.setUnderline(m_pUnderline->isChecked());
    f.setStrikeOut(m_pStrikeout->isChecked());
    m_pSample->setFont(f);
    QPalette p = m_pSample->palette();
    // The swatch holds the look of the ink as showInks() worked it out, so the sample agrees with
    // it for CMYK and spot inks as well.
    p.setColor(QPalette::WindowText, m_pSwatch->palette().color(QPalette::Window));
    m_pSample->setPalette(p);
    QString text = QStringLiteral("AaBbYyZz");
    // Latin keeps the letters above, and so does an empty script box, whose data equals no
    // charset.
    for (const Script &s : kScripts)
        if (s.system != QFontDatabase::Latin && m_pScript->currentData() == int(s.charset))
            text = QFontDatabase::writingSystemSample(s.system);
    m_pSample->setText(text);
}

void CDlgCustomFont::setColor(const QColor &color)
{
    // An invalid colour counts as black, and transparency is dropped.
    m_color = color.isValid() ? color.toRgb() : QColor(Qt::black);
    m_color.setAlpha(255);
    // A screen colour is the plain ink: what was typed for another ink no longer counts.
    m_change.color = m_color;
    m_change.kind = Ink::Kind::Plain;
    m_change.cmyk = {};
    m_change.spot.reset();
    showInks();
}

void CDlgCustomFont::OnColor()
{
    const QColor chosen =
        QColorDialog::getColor(m_color, this, tr("Color"), QColorDialog::DontUseNativeDialog);
    // Cancel gives an invalid colour, which setColor() would take for black.
    if (chosen.isValid())
        setColor(chosen);
}

void CDlgCustomFont::accept()
{
    // A typed name must name an entry; the dialog stays open on the field that does not.
    auto refuse = [this](CTypedList *column, const QString &message) {
        // QDialog::accept() is not reached after this, so the dialog stays open with the faulty
        // text selected for retyping.
        QMessageBox::warning(this, windowTitle(), message, QMessageBox::Ok);
        column->edit()->setFocus();
        column->edit()->selectAll();
    };
    if (!m_pFamily->textNamesEntry())
        return refuse(m_pFamily,
                      tr("There is no font with that name.\nChoose a font from the list."));
    if (!m_pStyle->textNamesEntry())
        return refuse(m_pStyle,
                      tr("This font has no style of that name.\nChoose a style from the list."));
    if (!typedSize())
        return refuse(
            m_pSize, tr("The size must be a whole number of points from 1 to %1.").arg(kMaxPoints));
    // refuseInk() has already told the user why.
    if (refuseInk())
        return;
    QDialog::accept();
}

// Starts from the record and replaces just the fields whose list has moved from what it first
// showed, so values the lists can only approximate survive an OK without edits.
HeadFont CDlgCustomFont::font() const
{
    HeadFont font = m_start;
    const QString family = m_pFamily->current(), style = m_pStyle->current();
    if (!family.isEmpty() && family != m_strShownFamily)
        font.family = family;
    // A new face also needs its weight and slant read again, even under the same style name. With
    // neither changed, a record weight of 650 shown as a Bold of 700 stays 650.
    if (!style.isEmpty() && (family != m_strShownFamily || style != m_strShownStyle)) {
        font.weight = QFontDatabase::weight(family, style);
        font.italic = slanted(family, style);
    }
    // A new size is written as a negative height: 14 becomes -14. An unchanged one keeps the
    // record's own sign, and also a height of 0 that was shown as 12.
    if (const int points = typedSize(); points && points != m_nShownSize)
        font.height = -points;
    font.underline = m_pUnderline->isChecked();
    font.strikeOut = m_pStrikeout->isChecked();
    if (const QVariant charset = m_pScript->currentData();
        charset.isValid() && charset.toInt() != m_nShownScript)
        font.script = std::uint8_t(charset.toInt());
    return font;
}

void CDlgCustomFont::buildInkBox(QWidget *box)
{
    m_pInkKind = new QComboBox(box);
    m_pInkKind->setObjectName(QStringLiteral("inkKind"));
    // Each entry carries its Ink::Kind as data, and the lookups go by that, not by position.
    m_pInkKind->addItem(tr("Color"), int(Ink::Kind::Plain));
    m_pInkKind->addItem(tr("CMYK"), int(Ink::Kind::Process));
    m_pInkKind->addItem(tr("Spot color"), int(Ink::Kind::Spot));
    auto *black = new QPushButton(tr("100 % B&lack"), box);
    black->setObjectName(QStringLiteral("presetBlack"));
    auto *red = new QPushButton(tr("Numbering re&d"), box);
    red->setObjectName(QStringLiteral("presetRed"));
    for (QPushButton *b : {black, red})
        b->setAutoDefault(false);

    auto *grid = new QGridLayout(box);
    grid->addWidget(buddyLabel(tr("&Ink:"), m_pInkKind, box), 0, 0);
    grid->addWidget(m_pInkKind, 0, 1, 1, 2);
    auto *presets = new QHBoxLayout;
    presets->addWidget(black);
    presets->addWidget(red);
    presets->addStretch(1);
    grid->addLayout(presets, 0, 3, 1, 4);
    // The order is that of the shares in Ink::cmyk: the loop's index picks the label, the field
    // and the share alike.
    const QString labels[] = {tr("Cy&an:"), tr("&Magenta:"), tr("Y&ellow:"), tr("&Black:")};
    const char *names[] = {"cyan", "magenta", "yellow", "black"};
    for (int i = 0; i < 4; ++i) {
        auto *field = new QLineEdit(box);
        field->setObjectName(QString::fromLatin1(names[i]));
        field->setMaxLength(7);
        field->setMaximumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("100.000")) +
                               12);
        m_channels[size_t(i)] = field;
        // Two fields to a row, three grid columns each: black, with i = 3, lands in row 2 from
        // column 3.
        const int row = 1 + i / 2, column = (i % 2) * 3;
        grid->addWidget(buddyLabel(labels[i], field, box), row, column);
        grid->addWidget(field, row, column + 1);
        grid->addWidget(new QLabel(QStringLiteral("%"), box), row, column + 2);
        // textEdited comes from the user's typing alone. With textChanged, the texts that
        // showInks() writes would count as edits and be given to every head.
        connect(field, &QLineEdit::textEdited, this,
                [this, i](const QString &text) { onChannelEdited(i, text); });
    }
    m_pSpotName = new QLineEdit(box);
    m_pSpotName->setObjectName(QStringLiteral("spotName"));
    m_pSpotName->setMaxLength(127); // a PDF name's length
    grid->addWidget(buddyLabel(tr("Spot &name:"), m_pSpotName, box), 3, 0);
    grid->addWidget(m_pSpotName, 3, 1, 1, 6);
    m_pOverprint = new QCheckBox(tr("O&verprint"), box);
    m_pOverprint->setObjectName(QStringLiteral("overprint"));
    m_pOverprint->setToolTip(tr("The ink prints over what lies under it, so that a slight shift of "
                                "the plates leaves no white edge. On by default for spot colors "
                                "and for black alone."));
    grid->addWidget(m_pOverprint, 4, 0, 1, 7);
    grid->setColumnStretch(6, 1);

    // activated, like clicked below, is sent for the user's action and not when showInks() sets
    // the control.
    connect(m_pInkKind, &QComboBox::activated, this, &CDlgCustomFont::onInkKind);
    connect(black, &QPushButton::clicked, this, [this] { choosePreset(Ink::processBlack()); });
    connect(red, &QPushButton::clicked, this, [this] { choosePreset(Ink::numberingRed()); });
    connect(m_pSpotName, &QLineEdit::textEdited, this, [this](const QString &text) {
        // An emptied field is stored as an empty name, not as no change, so showInks() does not
        // write the old name back while the user retypes it.
        m_change.spot = text;
        showInks();
    });
    connect(m_pOverprint, &QCheckBox::clicked, this, [this] {
        // A click on the undecided box decides it for every head.
        m_pOverprint->setTristate(false);
        // A click on the partly checked box has already made it checked, so the first click turns
        // overprint on.
        m_change.overprint = std::optional<bool>(m_pOverprint->isChecked());
        showInks();
    });
}

void CDlgCustomFont::onInkKind(int index)
{
    const QVariant kind = m_pInkKind->itemData(index);
    if (!kind.isValid())
        return;
    m_change.kind = Ink::Kind(kind.toInt());
    // A plain ink has no mix and no name, so what was typed for them is dropped. Between CMYK and
    // spot the typed shares stay, as both kinds use them.
    if (*m_change.kind == Ink::Kind::Plain) {
        m_change.cmyk = {};
        m_change.spot.reset();
        m_channelTyped = {};
    }
    showInks();
}

void CDlgCustomFont::onChannelEdited(int channel, const QString &text)
{
    // The mark is kept apart from the value: "120" leaves the share empty but the field marked,
    // and that pair is how refuseInk() knows a bad entry from an untouched one.
    m_channelTyped[size_t(channel)] = true;
    m_change.cmyk[size_t(channel)] = typedShare(text);
    showInks();
}

void CDlgCustomFont::choosePreset(const Ink &ink)
{
    // Setting the field texts below sends no textEdited, so the whole ink has to be entered in the
    // change here.
    m_change.setInk(ink);
    for (size_t i = 0; i < m_channels.size(); ++i) {
        // showInks() passes over fields marked as typed, so their texts must be written here.
        m_channels[i]->setText(percentText(ink.cmyk[i]));
        m_channelTyped[i] = true;
    }
    m_pSpotName->setText(ink.spot);
    m_pOverprint->setTristate(false);
    showInks();
}

QList<CDlgCustomFont::HeadInk> CDlgCustomFont::changedInks() const
{
    // The change is applied to a copy and m_inks stays as it came. Each call starts again from the
    // original inks, so an edit taken back leaves no trace.
    QList<HeadInk> inks = m_inks;
    for (HeadInk &h : inks)
        m_change.applyTo(h.ink, h.color);
    return inks;
}

Ink CDlgCustomFont::ink() const
{
    // Stands for all heads when there is just one; for several it is the first one's ink.
    return changedInks().front().ink;
}

// Brings the ink controls, the swatch and the sample in line with the inks as changed so far.
// Where the heads differ, a control shows that it is undecided and does not pick one head's value.
void CDlgCustomFont::showInks()
{
    const QList<HeadInk> inks = changedInks();
    const auto kind = sharedValue(inks, [](const HeadInk &h) { return h.ink.kind; });
    // Heads of different kinds leave the box blank.
    m_pInkKind->setCurrentIndex(kind ? m_pInkKind->findData(int(*kind)) : -1);
    // One plain head among them is enough to lock the shares and the overprint box.
    const bool mixes = std::none_of(
        inks.begin(), inks.end(), [](const HeadInk &h) { return h.ink.kind == Ink::Kind::Plain; });
    const QString mixed = QStringLiteral("*");
    for (size_t i = 0; i < m_channels.size(); ++i) {
        QLineEdit *field = m_channels[i];
        field->setEnabled(mixes);
        if (m_channelTyped[i])
            continue; // the user's text stays as typed
        const auto share = sharedValue(inks, [i](const HeadInk &h) { return h.ink.cmyk[i]; });
        // Two heads with 0.2 cyan show 20. With 0.2 and 0.3 the field is empty and the star stands
        // behind it as a placeholder, which is never read as input.
        field->setText(mixes && share ? percentText(*share) : QString());
        field->setPlaceholderText(mixes && !share ? mixed : QString());
    }
    // False as well when the heads share no kind, as an empty optional equals no value.
    const bool spots = kind == Ink::Kind::Spot;
    m_pSpotName->setEnabled(spots);
    // A name the user has typed stays as typed, like the shares above.
    if (!m_change.spot) {
        const auto name = sharedValue(inks, [](const HeadInk &h) { return h.ink.spot; });
        m_pSpotName->setText(spots && name ? *name : QString());
        m_pSpotName->setPlaceholderText(spots && !name ? mixed : QString());
    }
    m_pOverprint->setEnabled(mixes);
    const auto overprints = sharedValue(inks, [](const HeadInk &h) { return h.ink.overprints(); });
    if (overprints) {
        m_pOverprint->setTristate(false);
        m_pOverprint->setChecked(*overprints);
    } else {
        // This also makes the box three-state, which is why the other branch and a click turn that
        // off again.
        m_pOverprint->setCheckState(Qt::PartiallyChecked);
    }

    // Compared as plain RGB values, so that two colours that look the same count as the same
    // however they are stored.
    const auto look =
        sharedValue(inks, [](const HeadInk &h) { return InkChange::look(h.ink, h.color).rgb(); });
    QPalette p = m_pSwatch->palette();
    // Heads that look different have no common colour; the swatch then shows the dialog's own.
    p.setColor(QPalette::Window, look ? QColor::fromRgb(*look) : m_color);
    m_pSwatch->setPalette(p);
    m_pSwatch->update();
    // Last, since it reads the swatch's new colour.
    updateSample();
}

// True when the ink cannot be accepted, after telling the user and going to the field; accept()
// then stops.
bool CDlgCustomFont::refuseInk()
{
    auto refuse = [this](QLineEdit *field, const QString &message) {
        QMessageBox::warning(this, windowTitle(), message, QMessageBox::Ok);
        field->setFocus();
        field->selectAll();
        return true;
    };
    if (m_change.isEmpty())
        return false; // the inks go back as they came
    // A field that is marked as typed but has no share held something unreadable. Fields showing
    // the star were not typed in and pass, as do those locked by a plain head.
    for (size_t i = 0; i < m_channels.size(); ++i)
        if (m_channels[i]->isEnabled() && m_channelTyped[i] && !m_change.cmyk[i])
            return refuse(m_channels[i],
                          tr("Each share of the CMYK mix is a percentage from 0 to 100."));
    // Each head is looked at, because with no name typed they may carry different ones, and a head
    // just turned into a spot color may have none.
    for (const HeadInk &h : changedInks()) {
        if (h.ink.kind != Ink::Kind::Spot)
            continue;
        if (h.ink.spot.isEmpty())
            return refuse(m_pSpotName, tr("A spot color needs a name: the name of its ink, as "
                                          "the print shop knows it."));
        if (reservedSpotName(h.ink.spot))
            return refuse(m_pSpotName, tr("\"%1\" cannot name a spot color: in a PDF file it "
                                          "stands for every plate or for none.")
                                           .arg(h.ink.spot));
    }
    return false;
}
