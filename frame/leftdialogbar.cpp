/*
 * Builds the numbering panel and runs its focus, keys, wheel, field descriptions and
 * rejected-field marks; setEditor adds the PanelController, which is handed the editor and the
 * display settings. The constructor registers controls in shared collections: m_fields for the
 * event filter, m_help for descriptions, m_mnemonics for Alt+letter, m_typedFields for reporting
 * that a field was left, m_tabOrder for Tab. Events then pass through eventFilter, which finds the
 * owning field and consults these collections. The field description and the ticket offer share
 * one place, so ShowFieldHelp and ShowOffer each look at the other's state. Registration has to
 * precede the loop that installs the filters.
 */
#include "leftdialogbar.h"

#include "panelcontroller.h"

#include "dialogs/dialogmnemonics.h"
#include "dialogs/palettecolors.h"
#include "editor/editctrlrotation.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// A label that shows its mnemonic underlined without taking a shortcut of its own: the panel
// handles its mnemonics itself.
QLabel *mnemonicLabel(const QString &text, QWidget *parent)
{
    // Without an '&' the index is -1, and left(-1) gives the whole text, so the label is plain.
    // "Tota&l Pages:" becomes "Tota", an underlined "l" and " Pages:". Each piece is escaped on
    // its own, because the label reads the result as rich text and a '<' in a translation would
    // otherwise be taken for markup.
    const qsizetype at = text.indexOf(QLatin1Char('&'));
    QString html = text.left(at).toHtmlEscaped();
    if (at >= 0)
        html += QStringLiteral("<u>") + text.mid(at + 1, 1).toHtmlEscaped() +
                QStringLiteral("</u>") + text.mid(at + 2).toHtmlEscaped();
    auto *label = new QLabel(html, parent);
    label->setTextFormat(Qt::RichText);
    return label;
}

// The pattern also matches an empty text, so a field can be cleared while typing. An empty field
// therefore gets past the validator, and whoever reads it must handle the missing number. The
// parent owns the validator.
QValidator *digitsOnly(QObject *parent)
{
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), parent);
}

} // namespace

// The panel works as a bare form until setEditor is called: m_controller is still empty here, so
// nothing in the constructor may rely on it. The numbers given to the row helpers are grid rows,
// and a new control also needs its place in m_tabOrder below.
CLeftDialogBar::CLeftDialogBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CLeftDialogBar"));
    auto *outer = new QVBoxLayout(this);

    // Numbering settings.
    auto *numbering = new QGroupBox(tr("Numbering Settings"), this);
    auto *ng = new QGridLayout(numbering);
    // Makes a label and a line edit in one grid row and registers the edit three ways: as a field
    // with its help, under the label's mnemonic, and as a typed field. The mnemonic is taken from
    // the raw label text, since the finished label holds markup instead of the '&'.
    auto row = [&](QGridLayout *grid, int r, const QString &label, const char *name,
                   const QString &help, QWidget *parent) {
        grid->addWidget(mnemonicLabel(label, parent), r, 0);
        QLineEdit *e = addField(new QLineEdit(parent), name, help);
        grid->addWidget(e, r, 1);
        m_mnemonics[CDialogMnemonics::mnemonicOf(label)].append(e);
        // Membership here is what makes eventFilter emit fieldLeft when the focus goes; a text
        // field left out would never report that its typing is finished.
        m_typedFields.insert(e);
        return e;
    };
    m_startNumber =
        row(ng, 0, tr("&Start Number:"), "startNumber",
            tr("The Start Number value starts the numbering sequence and is the value for the "
               "master numbering head. The template editor will display this value for the master "
               "head when the numbering direction is set to ascending."),
            numbering);
    m_totalPages = row(ng, 1, tr("Tota&l Pages:"), "totalPages",
                       tr("The Total Pages value is the number of unique pages in the print job. "
                          "The total pages in the print job is the result of this value, Skip and "
                          "Copies values. Use Print Preview to simulate the print job."),
                       numbering);
    m_ascending = addField(new QRadioButton(tr("Asce&nding"), numbering), "ascending",
                           tr("The printed numbering sequence will increase from the Start Number "
                              "to the final calculated value."));
    m_descending = addField(new QRadioButton(tr("Descending"), numbering), "descending",
                            tr("The printed numbering sequence will decrease from the final "
                               "calculated number to the Start Number. The template editor will "
                               "show the final calculated number in the sequence."));
    ng->addWidget(m_ascending, 2, 0);
    ng->addWidget(m_descending, 2, 1);
    m_step = row(ng, 3, tr("S&tep:"), "step",
                 tr("For every printed page each numbering head is incremented by the Step value."),
                 numbering);
    m_copies = row(ng, 4, tr("Co&pies:"), "copies",
                   tr("This value can be used for multi-part forms. Entering 3 for Copies will "
                      "print 3 pages in succession with the same numbers."),
                   numbering);
    m_skip = row(ng, 5, tr("S&kip:"), "skip",
                 tr("The Skip value will cause the program to literally skip a page in the print "
                    "job. Pages are skipped in succession so if 2 is entered for Skip, the program "
                    "will print two pages then skip two pages and so on."),
                 numbering);
    outer->addWidget(numbering);

    // Heads and their properties.
    auto *heads = new QGroupBox(this);
    auto *hg = new QGridLayout(heads);
    const QString headsText = tr("Numbering &Heads");
    QLabel *headsTitle = mnemonicLabel(headsText, heads);
    hg->addWidget(headsTitle, 0, 0, 1, 3);
    m_headList =
        addField(new QListWidget(heads), "headList",
                 tr("The list of numbering heads for the template. Use the Add button (or Ctrl+D) "
                    "to add a new head to the template. Multiple heads can be selected using the "
                    "mouse. Settings can be applied to a single or multiple selection."));
    m_headList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_headList->setMinimumHeight(90);
    // From the text with its '&': the label holds it as markup.
    m_mnemonics[CDialogMnemonics::mnemonicOf(headsText)].append(m_headList);
    hg->addWidget(m_headList, 1, 0, 1, 3);
    m_addButton = addField(new QPushButton(tr("&Add"), heads), "addButton");
    m_deleteButton = addField(new QPushButton(tr("&Delete"), heads), "deleteButton");
    hg->addWidget(m_addButton, 2, 0);
    hg->addWidget(m_deleteButton, 2, 1);
    auto *propertiesTitle = new QLabel(tr("Head Properties:"), heads);
    auto *line = new QFrame(heads);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    hg->addWidget(propertiesTitle, 3, 0);
    hg->addWidget(line, 3, 1, 1, 2);
    m_fontButton = addField(new QPushButton(tr("&Font..."), heads), "fontButton");
    hg->addWidget(m_fontButton, 4, 0);
    m_symbolButton = addField(new QPushButton(tr("Barc&ode..."), heads), "symbolButton");
    hg->addWidget(m_symbolButton, 4, 1);
    m_seed = row(hg, 5, tr("S&eed:"), "seed",
                 tr("This value is added the master head. The value of the head is calculated from "
                    "the Start and Step values, page number plus this value."),
                 heads);
    // The rotation and the preface: a label, then a box with a list that can also be typed into.
    auto comboRow = [&](int r, const QString &label, const char *name, const QString &help,
                        QLineEdit *edit, const QStringList &items) {
        hg->addWidget(mnemonicLabel(label, heads), r, 0);
        auto *box = addField(new QComboBox(heads), name, help);
        box->setEditable(true);
        // Text typed and confirmed with Enter stays in the box but is not added to the list of
        // choices.
        box->setInsertPolicy(QComboBox::NoInsert);
        // This has to follow setEditable, which installs a default edit box that is replaced here.
        // The combo box takes ownership of the edit passed in.
        if (edit)
            box->setLineEdit(edit);
        // An editable combo box gets an inline completer by default, which would turn a typed "1"
        // in the rotation into "180". It is removed after the edit box is in place, because the
        // completer belongs to that edit box.
        box->setCompleter(nullptr);
        box->addItems(items);
        m_mnemonics[CDialogMnemonics::mnemonicOf(label)].append(box);
        m_typedFields.insert(box);
        hg->addWidget(box, r, 1);
        return box;
    };
    // Created without a parent, as comboRow hands it to the combo box, which then owns it. The
    // pointer is kept so that the event filter can be installed on it below.
    m_pRotationEdit = new CEditCtrlRotation;
    m_rotation = comboRow(
        6, tr("&Rotation:"), "rotation",
        tr("Changing this value will rotate the head counter-clockwise.Values are in degrees."),
        m_pRotationEdit,
        {QStringLiteral("0"), QStringLiteral("90"), QStringLiteral("180"), QStringLiteral("270")});
    m_positionX = row(hg, 7, tr("&X Pos:"), "positionX",
                      tr("This value is the horizontal distance from the left side of the page to "
                         "the top-left corner of the numbering head. The origin (0, 0) of the page "
                         "is on the top-left corner. Values can be entered directly."),
                      heads);
    m_positionY = row(hg, 8, tr("&Y Pos:"), "positionY",
                      tr("This value is the vertical distance from the top of the page to the "
                         "top-left corner of the numbering head. The origin (0, 0) of the page is "
                         "on the top-left corner. Values can be entered directly."),
                      heads);
    // Sorted, as the list has always shown them.
    m_preface = comboRow(9, tr("Prefa&ce:"), "preface",
                         tr("Choose from predefined text or enter custom text to be printed in "
                            "front of the numbering head. "),
                         nullptr,
                         {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                          QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("No.")});
    m_spaceAfterPreface =
        addField(new QCheckBox(tr("Add space a&fter preface"), heads), "spaceAfterPreface",
                 tr("Check this box to add a space between the Preface text and the number. This "
                    "option is disabled when the Preface field is blank."));
    hg->addWidget(m_spaceAfterPreface, 10, 0, 1, 3);
    m_zeroPad =
        addField(new QCheckBox(tr("&Zero pad number for a total of"), heads), "zeroPad",
                 tr("To add leading zeros to the number value check this box. This field "
                    "determines the total number of digits printed. When checked the digits field "
                    "is enabled otherwise the number is printed without padding the number. "));
    hg->addWidget(m_zeroPad, 11, 0, 1, 2);
    m_digits = addField(new CDigitsCombo(heads), "digits",
                        tr("Choose the width in digits of the printed number. The number will be "
                           "padded with leading zeros to print the number of digits selected."));
    for (int d = 1; d <= 7; ++d)
        m_digits->addItem(QString::number(d));
    m_typedFields.insert(m_digits);
    auto *digitsRow = new QHBoxLayout;
    digitsRow->addWidget(m_digits);
    QLabel *digitsLabel = mnemonicLabel(tr("di&gits"), heads);
    digitsRow->addWidget(digitsLabel);
    digitsRow->addStretch();
    m_mnemonics[CDialogMnemonics::mnemonicOf(digitsLabel->text())].append(m_digits);
    hg->addLayout(digitsRow, 12, 0, 1, 3);
    m_suffix = row(hg, 13, tr("Suffi&x:"), "suffix",
                   tr("This is a free text field that is printed after the number value."), heads);
    m_spaceBeforeSuffix =
        addField(new QCheckBox(tr("Add space &before suffix"), heads), "spaceBeforeSuffix",
                 tr("Check this box to add a space between the Suffix text and the number. This "
                    "option is disabled when the Suffix field is blank."));
    hg->addWidget(m_spaceBeforeSuffix, 14, 0, 1, 3);
    // What the number is written as, and the check character after it.
    auto choiceRow = [&](int r, const QString &label, const char *name, const QString &help,
                         const QStringList &items) {
        // Unlike comboRow, this makes a box that cannot be typed into: it has no edit box and
        // stays out of m_typedFields, so leaving it does not emit fieldLeft.
        hg->addWidget(mnemonicLabel(label, heads), r, 0);
        auto *box = addField(new QComboBox(heads), name, help);
        box->addItems(items);
        // The long entries show in the open list; the panel keeps its width.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(8);
        m_mnemonics[CDialogMnemonics::mnemonicOf(label)].append(box);
        hg->addWidget(box, r, 1, 1, 2);
        return box;
    };
    m_numerals =
        choiceRow(15, tr("N&umerals:"), "numerals",
                  tr("How the number is written: in decimal digits, in letters (1 is A, 26 is "
                     "Z, 27 is AA), or as a series (the padded number after a letter that "
                     "advances when the digits run out: A0001 to A9999, then B0000)."),
                  {tr("Decimal"), tr("Letters (A ... Z, AA)"), tr("Series (A0001 ... B0000)")});
    m_checkDigit = choiceRow(16, tr("Check d&igit:"), "checkDigit",
                             tr("A check character printed after the number, so that a person or a "
                                "scanner can tell a misread number: Luhn (payment cards), EAN/UPC "
                                "weights 3 and 1, mod 11 (10 is printed as X), or the number's "
                                "remainder by 7 or by 9."),
                             {tr("None"), tr("Luhn"), tr("EAN/UPC (mod 10, weights 3-1)"),
                              tr("Mod 11 (10 is X)"), tr("Mod 7"), tr("Mod 9")});
    m_alignment = choiceRow(17, tr("Align&ment:"), "alignment",
                            tr("Which part of the printed number or barcode the X Pos and Y Pos "
                               "place: its left edge, its centre or its right edge. A centred or "
                               "right-aligned number stays in place when it grows by a digit."),
                            {tr("Left"), tr("Centre"), tr("Right")});
    outer->addWidget(heads);

    // Buttons show their mnemonic but take no shortcut of their own (see handleMnemonic).
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{
             m_ascending, m_descending, m_addButton, m_deleteButton, m_fontButton, m_symbolButton,
             m_spaceAfterPreface, m_zeroPad, m_spaceBeforeSuffix}) {
        // The key is read from the button's text, which keeps its '&' and so its underline after
        // the shortcut is cleared.
        const QChar key = CDialogMnemonics::mnemonicOf(b->text());
        // "Descending" has no '&' and so no key; without this test it would be filed under the
        // null character.
        if (!key.isNull())
            m_mnemonics[key].append(b);
        // Qt gives a button a shortcut whenever its text is set with an '&'. Left in place, it
        // would compete with handleMnemonic for the same Alt+letter. Changing the text of one of
        // these buttons later brings the shortcut back, so it would have to be cleared again.
        b->setShortcut(QKeySequence());
    }

    m_pFieldHelp = new QGroupBox(tr("Field Description"), this);
    m_pFieldHelp->setObjectName(QStringLiteral("fieldHelp"));
    m_pHelpText = new QLabel(m_pFieldHelp);
    m_pHelpText->setObjectName(QStringLiteral("fieldHelpText"));
    m_pHelpText->setWordWrap(true);
    m_pHelpText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Six lines are a starting height only; resizeEvent raises it once the width is known, and
    // uses the same six lines as its lower bound.
    m_pHelpText->setMinimumHeight(fontMetrics().height() * 6);
    auto *helpLayout = new QVBoxLayout(m_pFieldHelp);
    helpLayout->addWidget(m_pHelpText);
    // Hidden, the box keeps its place: the panel does not change size.
    QSizePolicy keep = m_pFieldHelp->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_pFieldHelp->setSizePolicy(keep);

    // The offer to renumber ticket piles takes the description's place while it stands, field help
    // on or off: the panel, which may already fill the window's height, grows by nothing.
    m_pOfferBox = new QGroupBox(tr("Tickets"), this);
    m_pOfferBox->setObjectName(QStringLiteral("offer"));
    m_pOffer = new QLabel(m_pOfferBox);
    m_pOffer->setObjectName(QStringLiteral("offerText"));
    m_pOffer->setWordWrap(true);
    m_pOffer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pOfferButton = new QPushButton(tr("Renumber No&w"), m_pOfferBox);
    m_pOfferButton->setObjectName(QStringLiteral("renumberTickets"));
    // Its Alt+letter goes through handleMnemonic, as the others'.
    m_pOfferButton->setShortcut(QKeySequence());
    m_mnemonics[CDialogMnemonics::mnemonicOf(m_pOfferButton->text())].append(m_pOfferButton);
    connect(m_pOfferButton, &QPushButton::clicked, this, [this] {
        // The offer is withdrawn before the signal goes out, so a receiver that makes a new offer
        // at once does not have it hidden again on return.
        ShowOffer(QString());
        emit offerTaken();
    });
    auto *offerLayout = new QVBoxLayout(m_pOfferBox);
    offerLayout->addWidget(m_pOffer, 1);
    offerLayout->addWidget(m_pOfferButton, 0, Qt::AlignLeft);
    // The same policy as the description box, so this one also keeps its size while hidden. Both
    // sit in cell (0, 0), which stays as large as the larger of them whichever is shown.
    m_pOfferBox->setSizePolicy(keep);
    m_pOfferBox->setVisible(false);
    auto *bottom = new QGridLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(m_pFieldHelp, 0, 0);
    bottom->addWidget(m_pOfferBox, 0, 0);
    outer->addStretch();
    outer->addLayout(bottom);
    setMinimumWidth(230);

    // The list serves twice: for Qt's own tab chain just below and for focusNextPrevChild, which
    // goes round it by index. The order here is the order the user tabs through, with the offer
    // button last, after which Tab returns to the start number.
    m_tabOrder = {m_startNumber, m_totalPages,
                  m_ascending,   m_descending,
                  m_step,        m_copies,
                  m_skip,        m_headList,
                  m_addButton,   m_deleteButton,
                  m_fontButton,  m_symbolButton,
                  m_seed,        m_rotation,
                  m_positionX,   m_positionY,
                  m_preface,     m_spaceAfterPreface,
                  m_zeroPad,     m_digits,
                  m_suffix,      m_spaceBeforeSuffix,
                  m_numerals,    m_checkDigit,
                  m_alignment,   m_pOfferButton};
    for (qsizetype i = 0; i + 1 < m_tabOrder.size(); ++i)
        setTabOrder(m_tabOrder[i], m_tabOrder[i + 1]);
    // Runs after every addField call, because a control added to m_fields later would get no
    // filter. The offer button did not go through addField, so taking the focus does not make it
    // the field that FocusLastField returns to.
    for (QWidget *w : std::as_const(m_fields)) {
        w->installEventFilter(this);
        // A combo box takes the focus from a wheel turned over it, before any filter sees the
        // wheel: the panel would then scroll into it and change it. Click or Tab to choose.
        if (auto *c = qobject_cast<QComboBox *>(w))
            c->setFocusPolicy(Qt::StrongFocus);
    }
    // These two edit boxes are children of their combo boxes and not in m_fields themselves;
    // eventFilter climbs from them to the box that is.
    m_pRotationEdit->installEventFilter(this);
    m_preface->lineEdit()->installEventFilter(this);
}

CLeftDialogBar::~CLeftDialogBar()
{
    // The controls signal as they go (the focus leaves a field, the digits list closes up): the
    // controller must not hear them.
    m_controller.reset();
}

// To be called once, after construction: the controller receives the finished panel, and the
// assertion guards against a second one. The panel owns the controller and drops it first in its
// destructor.
void CLeftDialogBar::setEditor(EditorController *editor, DisplaySettings &display)
{
    Q_ASSERT(!m_controller);
    m_controller = std::make_unique<PanelController>(this, editor, display);
}

// Returns the widget with its own type, so that creating, registering and storing it fit in one
// expression. A control without help gets no entry in m_help, which describe takes as a sign to
// leave the text alone. The template is defined in this source file, so it can be used only here.
template <typename Widget>
Widget *CLeftDialogBar::addField(Widget *w, const char *name, const QString &help)
{
    w->setObjectName(QLatin1String(name));
    m_fields.append(w);
    if (!help.isEmpty())
        m_help.insert(w, help);
    return w;
}

// Sets the limits on typing; the constructor does not, so the boxes accept longer text until this
// has run. Seven digits allow at most 9999999, well within the 32 bits of ReadUnsigned. The
// positions get a length but no validator, so a sign, a decimal point or a unit can be typed
// there.
void CLeftDialogBar::InitFields()
{
    for (QLineEdit *box : {m_startNumber, m_totalPages, m_step, m_copies, m_skip, m_seed}) {
        box->setMaxLength(7);
        box->setValidator(digitsOnly(box));
    }
    m_positionX->setMaxLength(8);
    m_positionY->setMaxLength(8);
    m_preface->lineEdit()->setMaxLength(32);
    m_suffix->setMaxLength(32);
    // The rotation's edit box limits itself to three digits.
}

// Gives null for a combo box that is not editable and for controls without text, such as buttons
// and the list, so callers must test the result.
QLineEdit *CLeftDialogBar::textBox(QWidget *field)
{
    if (auto *c = qobject_cast<QComboBox *>(field))
        return c->lineEdit();
    return qobject_cast<QLineEdit *>(field);
}

// The panel's palette is passed rather than the box's own, so the colours follow the current theme
// and not an earlier marking. A control without a text box is passed over without any mark.
void CLeftDialogBar::paintInvalid(QWidget *field, bool invalid)
{
    if (QLineEdit *box = textBox(field))
        ShowRejected(box, invalid, palette());
}

// Paints only when the field is new to the set, so repeated checks of the same wrong text cost
// nothing. MarkFieldValid mirrors this: the removal itself tells whether there was a mark to take
// off.
void CLeftDialogBar::MarkFieldInvalid(QWidget *field)
{
    if (!m_invalidFields.contains(field)) {
        m_invalidFields.insert(field);
        paintInvalid(field, true);
    }
}

void CLeftDialogBar::MarkFieldValid(QWidget *field)
{
    if (m_invalidFields.remove(field))
        paintInvalid(field, false);
}

void CLeftDialogBar::ClearInvalidFields()
{
    // The set is copied and emptied before the first repaint, so a palette change arriving in
    // between finds no field to mark again.
    const QSet<QWidget *> marked = m_invalidFields;
    m_invalidFields.clear();
    for (QWidget *field : marked)
        paintInvalid(field, false);
}

void CLeftDialogBar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A theme's colours came in (the fields have them only after the panel): the rejected fields
    // take the pink of the new palette.
    if (event->type() == QEvent::PaletteChange)
        for (QWidget *field : std::as_const(m_invalidFields))
            paintInvalid(field, true);
}

void CLeftDialogBar::ShowFieldHelp(bool show)
{
    m_bFieldHelp = show;
    // While an offer stands only the wish is recorded, and ShowOffer brings the description back
    // when the offer goes. isHidden is used because it reports what was asked for this box,
    // whereas isVisible would also be false while the whole panel is not yet shown.
    m_pFieldHelp->setVisible(show && m_pOfferBox->isHidden());
}

QString CLeftDialogBar::fieldHelpText() const
{
    return m_pHelpText->text();
}

void CLeftDialogBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The description box holds the longest description at the panel's width, so that the panel
    // keeps its size (and its fields their places) whichever field has the focus.
    const int width = m_pHelpText->contentsRect().width();
    // Only a new width leads to measuring. The minimum height set at the end can cause another
    // resize, which stops here because the width is unchanged.
    if (width <= 0 || width == m_describedWidth)
        return;
    m_describedWidth = width;
    int need = fontMetrics().height() * 6;
    const QString shown = m_pHelpText->text();
    // Each description is put into the label in turn, since the label can only measure the text it
    // holds. The tallest one wins, and the text shown before is put back afterwards.
    for (const QString &text : std::as_const(m_help)) {
        m_pHelpText->setText(text);
        need = std::max(need, m_pHelpText->heightForWidth(width));
    }
    m_pHelpText->setText(shown);
    m_pHelpText->setMinimumHeight(need);
}

void CLeftDialogBar::describe(QWidget *w)
{
    const QString text = m_help.value(w);
    if (!text.isEmpty()) // buttons have none: the last description stays
        m_pHelpText->setText(text);
}

// An empty text withdraws the offer and lets the description return if field help is on. A text
// with canTake false shows the message without its button.
void CLeftDialogBar::ShowOffer(const QString &text, bool canTake)
{
    // The button leaves with the offer: the focus goes on to the next field rather than nowhere.
    if (m_pOfferButton->hasFocus() && (text.isEmpty() || !canTake))
        focusNextPrevChild(true);
    m_pOffer->setText(text);
    m_pOfferButton->setVisible(canTake);
    m_pOfferBox->setVisible(!text.isEmpty());
    m_pFieldHelp->setVisible(m_bFieldHelp && text.isEmpty());
}

QString CLeftDialogBar::offerText() const
{
    return m_pOfferBox->isHidden() ? QString() : m_pOffer->text();
}

bool CLeftDialogBar::canTakeOffer() const
{
    // Both tests are needed: withdrawing an offer hides the box, but the button's own hidden state
    // follows canTake alone, and a child of a hidden box does not count as hidden itself.
    return !m_pOfferBox->isHidden() && !m_pOfferButton->isHidden();
}

// Goes back to the field that last had the focus, or to the start number if there was none yet or
// it has since been disabled or hidden.
void CLeftDialogBar::FocusLastField()
{
    QWidget *w = m_pLastFocus && m_pLastFocus->isEnabled() && m_pLastFocus->isVisible()
                     ? m_pLastFocus
                     : m_startNumber;
    w->setFocus(Qt::OtherFocusReason);
}

bool CLeftDialogBar::focusNextPrevChild(bool next)
{
    // Tab and Shift+Tab go round the panel's controls, as in a dialog, skipping disabled ones.
    QWidget *focus = QApplication::focusWidget();
    // The ancestor test finds the entry when the focus is in a child, such as the edit box of a
    // combo box. A focus outside the listed controls leaves -1, and Qt's default handling takes
    // over.
    qsizetype at = -1;
    for (qsizetype i = 0; i < m_tabOrder.size(); ++i)
        if (m_tabOrder[i] == focus || m_tabOrder[i]->isAncestorOf(focus))
            at = i;
    if (at < 0)
        return QWidget::focusNextPrevChild(next);
    const qsizetype n = m_tabOrder.size();
    // Running up to n includes the starting control itself, so the focus stays where it is when no
    // other control can take it.
    for (qsizetype step = 1; step <= n; ++step) {
        // Adding n before the second remainder keeps the index from going negative. With 26
        // controls, Shift+Tab from index 0 gives -1, then 25, the offer button; if that is hidden,
        // the next step gives 24, the alignment.
        QWidget *w = m_tabOrder[((at + (next ? step : -step)) % n + n) % n];
        if (w->isEnabled() && w->isVisible() && w->focusPolicy() & Qt::TabFocus) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    // Reported as handled even when no control could take the focus, so that Tab does not leave
    // the panel.
    return true;
}

// Called twice for one key: with perform false on ShortcutOverride, to ask whether the panel
// claims it, and with perform true on KeyPress, to act. Both calls select the targets in the same
// way, so a key that was claimed is also carried out.
bool CLeftDialogBar::handleMnemonic(QKeyEvent *event, bool perform)
{
    // Ctrl+Alt is refused, which also leaves AltGr alone where it arrives as Ctrl+Alt, so
    // characters typed with it still reach the field.
    if (!(event->modifiers() & Qt::AltModifier) || event->modifiers() & Qt::ControlModifier)
        return false;
    // Turns the key code into its name: Alt+S gives "S" and then "s", while a key such as Home
    // gives a longer name and is rejected by the length test. Lookup is therefore always by a
    // lower-case character.
    const QString text = QKeySequence(event->key()).toString().toLower();
    if (text.size() != 1)
        return false;
    QList<QWidget *> targets;
    // Disabled and hidden controls do not claim their letter. While no offer is shown its button
    // is no target, and Alt+W goes on to the menu.
    for (QWidget *w : m_mnemonics.value(text[0]))
        if (w->isEnabled() && w->isVisible())
            targets << w;
    if (targets.isEmpty())
        return false;
    if (!perform)
        return true;
    if (targets.size() > 1) {
        // Shared by several controls: the focus goes round them, nothing is pressed.
        qsizetype at = -1;
        for (qsizetype i = 0; i < targets.size(); ++i)
            if (targets[i] == QApplication::focusWidget() ||
                targets[i]->isAncestorOf(QApplication::focusWidget()))
                at = i;
        // With the focus on none of them the index is -1 and the first is taken; with two targets
        // and the focus on the second, (1 + 1) % 2 leads back to the first.
        targets[(at + 1) % targets.size()]->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    QWidget *w = targets.first();
    // The focus moves before the button is pressed, so a typed field being left emits fieldLeft
    // before the button's click arrives.
    w->setFocus(Qt::ShortcutFocusReason);
    // animateClick releases the button a moment later, so clicked comes after this method has
    // returned. Text fields have their content selected, ready to be overwritten; the head list
    // and the fixed choices only receive the focus.
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        b->animateClick();
    else if (auto *e = qobject_cast<QLineEdit *>(w))
        e->selectAll();
    else if (auto *c = qobject_cast<QComboBox *>(w); c && c->isEditable())
        c->lineEdit()->selectAll();
    return true;
}

bool CLeftDialogBar::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Wheel) {
        // The wheel over a choice the user is not in scrolls the panel; it never changes it.
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && !w->hasFocus() && qobject_cast<QComboBox *>(w)) {
            // Climbs to the nearest enclosing scroll area and passes the wheel to its vertical
            // bar. The event is consumed even if there is none, so the box keeps its value in
            // either case.
            for (QWidget *p = parentWidget(); p; p = p->parentWidget()) {
                if (auto *area = qobject_cast<QAbstractScrollArea *>(p)) {
                    QCoreApplication::sendEvent(area->verticalScrollBar(), event);
                    break;
                }
            }
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    if (type != QEvent::FocusIn && type != QEvent::FocusOut && type != QEvent::ShortcutOverride &&
        type != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event); // paints, moves…: nothing for the panel
    auto *w = qobject_cast<QWidget *>(watched);
    // The combo boxes' edit boxes report for their combo box.
    while (w && w != this && !m_fields.contains(w))
        w = w->parentWidget();
    if (!w || w == this)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        m_pLastFocus = w;
        describe(w);
        break;
    case QEvent::FocusOut:
        // Only the field's own event counts, not the one from its inner edit box, so leaving a
        // combo box is not reported twice. Losing the focus to a popup, such as the box's own list
        // or a context menu, is not leaving the field.
        if (watched == w && m_typedFields.contains(w) &&
            static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            emit fieldLeft();
        break;
    case QEvent::ShortcutOverride: {
        auto *key = static_cast<QKeyEvent *>(event);
        // While the focus is in the panel its mnemonics win over the menu's.
        if (handleMnemonic(key, false)) {
            event->accept();
            return true;
        }
        // A field takes back its own typing first; with none, Undo and Redo are the template's.
        // An editable combo box has the focus for its edit box, which takes its keys.
        auto *edit = qobject_cast<QLineEdit *>(watched);
        // When the event was sent to the combo box itself, its edit box has to be fetched to ask
        // for its undo state. A box that is not editable gives null, and the checks below are
        // skipped.
        if (auto *combo = qobject_cast<QComboBox *>(watched); combo && !edit)
            edit = combo->lineEdit();
        if (edit) {
            // On X11 a line edit takes Ctrl+E as End (End itself still is); here it is Export PDF.
            if (key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_E))
                return true;
            // With typing to take back, the event goes on to the edit box, which claims the key
            // for itself. With none, stopping the event here keeps the edit box from claiming it.
            if ((key->matches(QKeySequence::Undo) && !edit->isUndoAvailable()) ||
                (key->matches(QKeySequence::Redo) && !edit->isRedoAvailable()))
                return true; // left unaccepted: the window's command takes the key
        }
        break;
    }
    case QEvent::KeyPress:
        // Consumed once the mnemonic has been carried out, so the field does not also receive the
        // key as input.
        if (handleMnemonic(static_cast<QKeyEvent *>(event), true))
            return true;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
