#pragma once

#include <QLayout>
#include <QList>

// A row of widgets at their size hints that wraps onto further rows where the width runs out,
// each row's items centred on its height: a toolbar of translated buttons that never squeezes
// or cuts their texts. Owns its items, as every layout does.
class FlowLayout : public QLayout
{
public:
    explicit FlowLayout(QWidget *parent = nullptr);
    ~FlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Lays the items out in `rect` (only measures when `place` is false): the height used.
    int arrange(const QRect &rect, bool place) const;
    int horizontalSpacing() const;
    int verticalSpacing() const;

    QList<QLayoutItem *> m_items;
};
