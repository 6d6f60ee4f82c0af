#pragma once

#include <QWidget>

class QLineEdit;
class QListWidget;

// A text field over its list, as the font dialog's Font, Font style and Size columns: typing
// selects the entry the text names (or, with prefix matching, the first that begins with it),
// the arrow and page keys in the field move through the list, and a clicked entry fills the
// field. The list takes no focus of its own, so Tab goes from field to field.
class CTypedList : public QWidget
{
    Q_OBJECT
public:
    explicit CTypedList(const QString &name, bool prefixMatch, QWidget *parent = nullptr);

    QLineEdit *edit() const { return m_pEdit; }
    QListWidget *list() const { return m_pList; }

    void setItems(const QStringList &items);
    // The entry chosen in the list; empty when the typed text names none.
    QString current() const;
    // The entry equal to `text` (any case) becomes the choice and fills the field; without one the
    // field shows `text` and nothing is chosen.
    void setCurrent(const QString &text);
    QString text() const;
    // The text names an entry exactly (any case).
    bool textNamesEntry() const;

signals:
    // The chosen entry changed, by typing, by the keys or by the mouse.
    void currentChanged(const QString &entry);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onTyped(const QString &text);
    void choose(int row, bool fillField);

    QLineEdit *m_pEdit;
    QListWidget *m_pList;
    bool m_bPrefixMatch;
    QString m_strCurrent;
};
