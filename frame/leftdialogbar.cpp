#include "leftdialogbar.h"

#include "panelids.h"

#include "dialogs/dialogmnemonics.h"
#include "editor/editctrlrotation.h"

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
#include <QVBoxLayout>

namespace {

// The descriptions of the fields, word for word as the program has always shown them.
QString helpText(int id)
{
    switch (id) {
    case IDC_START_NUMBER:
        return CLeftDialogBar::tr("The Start Number value starts the numbering sequence and is the value for the master numbering head. The template editor will display this value for the master head when the numbering direction is set to ascending.");
    case IDC_TOTAL_PAGES:
        return CLeftDialogBar::tr("The Total Pages value is the number of unique pages in the print job. The total pages in the print job is the result of this value, Skip and Copies values. Use Print Preview to simulate the print job.");
    case IDC_STEP:
        return CLeftDialogBar::tr("For every printed page each numbering head is incremented by the Step value.");
    case IDC_COPIES:
        return CLeftDialogBar::tr("This value can be used for multi-part forms. Entering 3 for Copies will print 3 pages in succession with the same numbers.");
    case IDC_SKIP:
        return CLeftDialogBar::tr("The Skip value will cause the program to literally skip a page in the print job. Pages are skipped in succession so if 2 is entered for Skip, the program will print two pages then skip two pages and so on.");
    case IDC_SEED:
        return CLeftDialogBar::tr("This value is added the master head. The value of the head is calculated from the Start and Step values, page number plus this value.");
    case IDC_XPOS:
        return CLeftDialogBar::tr("This value is the horizontal distance from the left side of the page to the top-left corner of the numbering head. The origin (0, 0) of the page is on the top-left corner. Values can be entered directly.");
    case IDC_YPOS:
        return CLeftDialogBar::tr("This value is the vertical distance from the top of the page to the top-left corner of the numbering head. The origin (0, 0) of the page is on the top-left corner. Values can be entered directly.");
    case IDC_SUFFIX:
        return CLeftDialogBar::tr("This is a free text field that is printed after the number value.");
    case IDC_HEAD_LIST:
        return CLeftDialogBar::tr("The list of numbering heads for the template. Use the Add button (or Ctrl+D) to add a new head to the template. Multiple heads can be selected using the mouse. Settings can be applied to a single or multiple selection.");
    case IDC_PREFACE:
        return CLeftDialogBar::tr("Choose from predefined text or enter custom text to be printed in front of the numbering head. ");
    case IDC_ROTATION:
        return CLeftDialogBar::tr("Changing this value will rotate the head counter-clockwise.Values are in degrees.");
    case IDC_DIGITS:
        return CLeftDialogBar::tr("Choose the width in digits of the printed number. The number will be padded with leading zeros to print the number of digits selected.");
    case IDC_SPACE_AFTER_PREFACE:
        return CLeftDialogBar::tr("Check this box to add a space between the Preface text and the number. This option is disabled when the Preface field is blank.");
    case IDC_SPACE_BEFORE_SUFFIX:
        return CLeftDialogBar::tr("Check this box to add a space between the Suffix text and the number. This option is disabled when the Suffix field is blank.");
    case IDC_ZERO_PAD:
        return CLeftDialogBar::tr("To add leading zeros to the number value check this box. This field determines the total number of digits printed. When checked the digits field is enabled otherwise the number is printed without padding the number. ");
    case IDC_ASCENDING:
        return CLeftDialogBar::tr("The printed numbering sequence will increase from the Start Number to the final calculated value.");
    case IDC_DESCENDING:
        return CLeftDialogBar::tr("The printed numbering sequence will decrease from the final calculated number to the Start Number. The template editor will show the final calculated number in the sequence.");
    }
    return {};
}

// A label that shows its mnemonic underlined without taking a shortcut of its own: the panel
// handles its mnemonics itself.
QLabel *mnemonicLabel(const QString &text, QWidget *parent)
{
    const qsizetype at = text.indexOf(QLatin1Char('&'));
    QString html = text.left(at).toHtmlEscaped();
    if (at >= 0)
        html += QStringLiteral("<u>") + text.mid(at + 1, 1).toHtmlEscaped() + QStringLiteral("</u>") +
                text.mid(at + 2).toHtmlEscaped();
    auto *label = new QLabel(html, parent);
    label->setTextFormat(Qt::RichText);
    return label;
}

QValidator *digitsOnly(QObject *parent)
{
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), parent);
}

const QList<int> kUndoOnLeave{IDC_START_NUMBER, IDC_TOTAL_PAGES, IDC_STEP, IDC_COPIES, IDC_SKIP, IDC_SEED,
                              IDC_XPOS, IDC_YPOS, IDC_SUFFIX, IDC_PREFACE, IDC_ROTATION, IDC_DIGITS};

} // namespace

CLeftDialogBar::CLeftDialogBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CLeftDialogBar"));
    auto *outer = new QVBoxLayout(this);

    // Numbering settings.
    auto *numbering = new QGroupBox(tr("Numbering Settings"), this);
    auto *ng = new QGridLayout(numbering);
    auto edit = [this](int id, QWidget *parent) {
        auto *e = new QLineEdit(parent);
        addField(id, e);
        return e;
    };
    auto row = [&](QGridLayout *grid, int r, const QString &label, int id, QWidget *parent) {
        QLabel *l = mnemonicLabel(label, parent);
        grid->addWidget(l, r, 0);
        QLineEdit *e = edit(id, parent);
        grid->addWidget(e, r, 1);
        m_mnemonics[CDialogMnemonics::mnemonicOf(label)].append(e);
        return e;
    };
    row(ng, 0, tr("&Start Number:"), IDC_START_NUMBER, numbering);
    row(ng, 1, tr("Tota&l Pages:"), IDC_TOTAL_PAGES, numbering);
    auto *ascending = new QRadioButton(tr("Asce&nding"), numbering);
    auto *descending = new QRadioButton(tr("Descending"), numbering);
    addField(IDC_ASCENDING, ascending);
    addField(IDC_DESCENDING, descending);
    ng->addWidget(ascending, 2, 0);
    ng->addWidget(descending, 2, 1);
    row(ng, 3, tr("S&tep:"), IDC_STEP, numbering);
    row(ng, 4, tr("Co&pies:"), IDC_COPIES, numbering);
    row(ng, 5, tr("S&kip:"), IDC_SKIP, numbering);
    outer->addWidget(numbering);

    // Heads and their properties.
    auto *heads = new QGroupBox(this);
    auto *hg = new QGridLayout(heads);
    QLabel *headsTitle = mnemonicLabel(tr("Numbering &Heads"), heads);
    hg->addWidget(headsTitle, 0, 0, 1, 3);
    auto *list = new QListWidget(heads);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setMinimumHeight(90);
    addField(IDC_HEAD_LIST, list);
    m_mnemonics[QLatin1Char('h')].append(list);
    hg->addWidget(list, 1, 0, 1, 3);
    auto *add = new QPushButton(tr("&Add"), heads);
    auto *remove = new QPushButton(tr("&Delete"), heads);
    addField(IDC_ADD, add);
    addField(IDC_DELETE, remove);
    hg->addWidget(add, 2, 0);
    hg->addWidget(remove, 2, 1);
    auto *propertiesTitle = new QLabel(tr("Head Properties:"), heads);
    auto *line = new QFrame(heads);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    hg->addWidget(propertiesTitle, 3, 0);
    hg->addWidget(line, 3, 1, 1, 2);
    auto *font = new QPushButton(tr("&Font..."), heads);
    addField(IDC_FONT, font);
    hg->addWidget(font, 4, 0);
    row(hg, 5, tr("S&eed:"), IDC_SEED, heads);
    // The rotation and the preface: a label, then a box with a list that can also be typed into.
    auto comboRow = [&](int r, const QString &label, int id, QLineEdit *edit, const QStringList &items) {
        hg->addWidget(mnemonicLabel(label, heads), r, 0);
        auto *box = new QComboBox(heads);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        if (edit)
            box->setLineEdit(edit);
        box->setCompleter(nullptr);
        box->addItems(items);
        addField(id, box);
        m_mnemonics[CDialogMnemonics::mnemonicOf(label)].append(box);
        hg->addWidget(box, r, 1);
        return box;
    };
    m_pRotationEdit = new CEditCtrlRotation;
    auto *rotation = comboRow(6, tr("&Rotation:"), IDC_ROTATION, m_pRotationEdit,
                              {QStringLiteral("0"), QStringLiteral("90"), QStringLiteral("180"), QStringLiteral("270")});
    row(hg, 7, tr("&X Pos:"), IDC_XPOS, heads);
    row(hg, 8, tr("&Y Pos:"), IDC_YPOS, heads);
    // Sorted, as the list has always shown them.
    auto *preface = comboRow(9, tr("Prefa&ce:"), IDC_PREFACE, nullptr,
                             {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                              QStringLiteral("E"), QStringLiteral("No.")});
    auto *spaceAfter = new QCheckBox(tr("Add space a&fter preface"), heads);
    addField(IDC_SPACE_AFTER_PREFACE, spaceAfter);
    hg->addWidget(spaceAfter, 10, 0, 1, 3);
    auto *zeroPad = new QCheckBox(tr("&Zero pad number for a total of"), heads);
    addField(IDC_ZERO_PAD, zeroPad);
    hg->addWidget(zeroPad, 11, 0, 1, 2);
    auto *digits = new CDigitsCombo(heads);
    for (int d = 1; d <= 7; ++d)
        digits->addItem(QString::number(d));
    addField(IDC_DIGITS, digits);
    auto *digitsRow = new QHBoxLayout;
    digitsRow->addWidget(digits);
    digitsRow->addWidget(mnemonicLabel(tr("di&gits"), heads));
    digitsRow->addStretch();
    m_mnemonics[QLatin1Char('g')].append(digits);
    hg->addLayout(digitsRow, 12, 0, 1, 3);
    row(hg, 13, tr("Suffi&x:"), IDC_SUFFIX, heads);
    auto *spaceBefore = new QCheckBox(tr("Add space &before suffix"), heads);
    addField(IDC_SPACE_BEFORE_SUFFIX, spaceBefore);
    hg->addWidget(spaceBefore, 14, 0, 1, 3);
    outer->addWidget(heads);

    // Buttons show their mnemonic but take no shortcut of their own (see handleMnemonic).
    for (QAbstractButton *b : {static_cast<QAbstractButton *>(ascending), static_cast<QAbstractButton *>(descending),
                               static_cast<QAbstractButton *>(add), static_cast<QAbstractButton *>(remove),
                               static_cast<QAbstractButton *>(font), static_cast<QAbstractButton *>(spaceAfter),
                               static_cast<QAbstractButton *>(zeroPad), static_cast<QAbstractButton *>(spaceBefore)}) {
        const QChar key = CDialogMnemonics::mnemonicOf(b->text());
        if (!key.isNull())
            m_mnemonics[key].append(b);
        b->setShortcut(QKeySequence());
    }

    m_pFieldHelp = new QGroupBox(tr("Field Description"), this);
    m_pFieldHelp->setObjectName(QStringLiteral("fieldHelp"));
    m_pHelpText = new QLabel(m_pFieldHelp);
    m_pHelpText->setObjectName(QStringLiteral("fieldHelpText"));
    m_pHelpText->setWordWrap(true);
    m_pHelpText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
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
    m_pOfferButton = new QPushButton(tr("Renu&mber Tickets"), m_pOfferBox);
    m_pOfferButton->setObjectName(QStringLiteral("renumberTickets"));
    m_pOfferButton->setShortcut(QKeySequence()); // Alt+M goes through handleMnemonic, as the others
    m_mnemonics[QLatin1Char('m')].append(m_pOfferButton);
    connect(m_pOfferButton, &QPushButton::clicked, this, [this] {
        ShowOffer(QString());
        emit offerTaken();
    });
    auto *offerLayout = new QVBoxLayout(m_pOfferBox);
    offerLayout->addWidget(m_pOffer, 1);
    offerLayout->addWidget(m_pOfferButton, 0, Qt::AlignLeft);
    m_pOfferBox->setSizePolicy(keep);
    m_pOfferBox->setVisible(false);
    auto *bottom = new QGridLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(m_pFieldHelp, 0, 0);
    bottom->addWidget(m_pOfferBox, 0, 0);
    outer->addStretch();
    outer->addLayout(bottom);
    setMinimumWidth(230);

    m_tabOrder = {field(IDC_START_NUMBER), field(IDC_TOTAL_PAGES), ascending, descending, field(IDC_STEP),
                  field(IDC_COPIES), field(IDC_SKIP), list, add, remove, font, field(IDC_SEED), rotation,
                  field(IDC_XPOS), field(IDC_YPOS), preface, spaceAfter, zeroPad, digits, field(IDC_SUFFIX),
                  spaceBefore, m_pOfferButton};
    for (qsizetype i = 0; i + 1 < m_tabOrder.size(); ++i)
        setTabOrder(m_tabOrder[i], m_tabOrder[i + 1]);
    for (QWidget *w : std::as_const(m_fields))
        w->installEventFilter(this);
    m_pRotationEdit->installEventFilter(this);
    preface->lineEdit()->installEventFilter(this);
}

CLeftDialogBar::~CLeftDialogBar() = default;

void CLeftDialogBar::addField(int id, QWidget *w)
{
    w->setObjectName(QStringLiteral("field%1").arg(id));
    w->setProperty("panelId", id);
    m_fields.insert(id, w);
}

void CLeftDialogBar::InitFields()
{
    for (int id : {IDC_START_NUMBER, IDC_TOTAL_PAGES, IDC_STEP, IDC_COPIES, IDC_SKIP, IDC_SEED}) {
        textBox(id)->setMaxLength(7);
        textBox(id)->setValidator(digitsOnly(textBox(id)));
    }
    textBox(IDC_XPOS)->setMaxLength(8);
    textBox(IDC_YPOS)->setMaxLength(8);
    textBox(IDC_PREFACE)->setMaxLength(32);
    textBox(IDC_SUFFIX)->setMaxLength(32);
    // The rotation's edit box limits itself to three digits.
}

QLineEdit *CLeftDialogBar::textBox(int id) const
{
    if (auto *c = qobject_cast<QComboBox *>(field(id)))
        return c->lineEdit();
    return qobject_cast<QLineEdit *>(field(id));
}

QComboBox *CLeftDialogBar::combo(int id) const
{
    return qobject_cast<QComboBox *>(field(id));
}

QCheckBox *CLeftDialogBar::checkBox(int id) const
{
    return qobject_cast<QCheckBox *>(field(id));
}

QRadioButton *CLeftDialogBar::radio(int id) const
{
    return qobject_cast<QRadioButton *>(field(id));
}

QPushButton *CLeftDialogBar::button(int id) const
{
    return qobject_cast<QPushButton *>(field(id));
}

CDigitsCombo *CLeftDialogBar::digits() const
{
    return qobject_cast<CDigitsCombo *>(field(IDC_DIGITS));
}

QListWidget *CLeftDialogBar::headList() const
{
    return qobject_cast<QListWidget *>(field(IDC_HEAD_LIST));
}

void CLeftDialogBar::paintInvalid(int id, bool invalid)
{
    QLineEdit *box = textBox(id);
    if (!box)
        return;
    QPalette p = box->palette();
    if (invalid)
        p.setColor(QPalette::Base, QColor(QRgb(INVALID_FIELD_COLOR)));
    else
        p.setColor(QPalette::Base, palette().color(QPalette::Base));
    box->setPalette(p);
}

void CLeftDialogBar::MarkFieldInvalid(int id)
{
    if (!m_invalidFields.contains(id)) {
        m_invalidFields.insert(id);
        paintInvalid(id, true);
    }
}

void CLeftDialogBar::MarkFieldValid(int id)
{
    if (m_invalidFields.remove(id))
        paintInvalid(id, false);
}

void CLeftDialogBar::ClearInvalidFields()
{
    const QSet<int> marked = m_invalidFields;
    m_invalidFields.clear();
    for (int id : marked)
        paintInvalid(id, false);
}

void CLeftDialogBar::ShowFieldHelp(bool show)
{
    m_bFieldHelp = show;
    m_pFieldHelp->setVisible(show && m_pOfferBox->isHidden());
}

QString CLeftDialogBar::fieldHelpText() const
{
    return m_pHelpText->text();
}

void CLeftDialogBar::describe(QWidget *w)
{
    const QString text = helpText(w->property("panelId").toInt());
    if (!text.isEmpty()) // buttons have none: the last description stays
        m_pHelpText->setText(text);
}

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
    return !m_pOfferBox->isHidden() && !m_pOfferButton->isHidden();
}

void CLeftDialogBar::FocusLastField()
{
    QWidget *w = m_pLastFocus && m_pLastFocus->isEnabled() && m_pLastFocus->isVisible() ? m_pLastFocus
                                                                                         : field(IDC_START_NUMBER);
    w->setFocus(Qt::OtherFocusReason);
}

bool CLeftDialogBar::focusNextPrevChild(bool next)
{
    // Tab and Shift+Tab go round the panel's controls, as in a dialog, skipping disabled ones.
    QWidget *focus = QApplication::focusWidget();
    qsizetype at = -1;
    for (qsizetype i = 0; i < m_tabOrder.size(); ++i)
        if (m_tabOrder[i] == focus || m_tabOrder[i]->isAncestorOf(focus))
            at = i;
    if (at < 0)
        return QWidget::focusNextPrevChild(next);
    const qsizetype n = m_tabOrder.size();
    for (qsizetype step = 1; step <= n; ++step) {
        QWidget *w = m_tabOrder[((at + (next ? step : -step)) % n + n) % n];
        if (w->isEnabled() && w->isVisible() && w->focusPolicy() & Qt::TabFocus) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

bool CLeftDialogBar::handleMnemonic(QKeyEvent *event, bool perform)
{
    if (!(event->modifiers() & Qt::AltModifier) || event->modifiers() & Qt::ControlModifier)
        return false;
    const QString text = QKeySequence(event->key()).toString().toLower();
    if (text.size() != 1)
        return false;
    QList<QWidget *> targets;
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
            if (targets[i] == QApplication::focusWidget() || targets[i]->isAncestorOf(QApplication::focusWidget()))
                at = i;
        targets[(at + 1) % targets.size()]->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    QWidget *w = targets.first();
    w->setFocus(Qt::ShortcutFocusReason);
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
    if (type != QEvent::FocusIn && type != QEvent::FocusOut && type != QEvent::ShortcutOverride &&
        type != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event); // paints, moves…: nothing for the panel
    auto *w = qobject_cast<QWidget *>(watched);
    // The combo boxes' edit boxes report for their combo box.
    while (w && w != this && !w->property("panelId").isValid())
        w = w->parentWidget();
    if (!w || w == this)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        m_pLastFocus = w;
        describe(w);
        break;
    case QEvent::FocusOut:
        if (watched == w && kUndoOnLeave.contains(w->property("panelId").toInt()) &&
            static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            emit fieldLeft();
        break;
    case QEvent::ShortcutOverride:
        // While the focus is in the panel its mnemonics win over the menu's.
        if (handleMnemonic(static_cast<QKeyEvent *>(event), false)) {
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (handleMnemonic(static_cast<QKeyEvent *>(event), true))
            return true;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
