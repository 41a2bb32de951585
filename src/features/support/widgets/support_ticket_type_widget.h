#pragma once
#include "features/support/domain/models/ticket_model.h"

#include <QAbstractButton>
#include <QWidget>

// One category tile of the sheet: its picture over its title.
class TypeButton final : public QAbstractButton
{
    Q_OBJECT
public:
    TypeButton(const TicketModel &category, QWidget *parent = nullptr);
    const TicketModel &category() const { return m_category; }
    bool hasHeightForWidth() const override { return true; }
    // The tiles keep 4:3.
    int heightForWidth(int width) const override { return width * 3 / 4; }
    QSize sizeHint() const override { return {160, 120}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TicketModel m_category;
};

// The sheet a new ticket starts from: the four categories in two columns. A tile
// closes the sheet and opens the new-ticket page for its category in the list's place
// on top of it, so that back returns to the list.
class SupportTicketTypeWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit SupportTicketTypeWidget(QWidget *parent = nullptr);

    QList<TypeButton *> tiles() const { return m_tiles; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void choose(int index);
    void retranslate();

    QList<TicketModel> m_categories;
    QList<TypeButton *> m_tiles;
    class QLabel *m_title;
    class QGridLayout *m_grid;
};
