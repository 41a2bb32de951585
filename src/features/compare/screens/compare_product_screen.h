#pragma once
#include <QList>
#include <QWidget>

class CompareCard;
class CustomAppBar;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// Up to three products of the customer's compare list side by side: a label column
// and a strip of three slots that scrolls sideways. The table scrolls up and down as
// one, so every label stays beside its row in each slot.
class CompareProductScreen final : public QWidget
{
    Q_OBJECT
public:
    explicit CompareProductScreen(QWidget *parent = nullptr);

    QList<CompareCard *> cards() const;
    // The label column's rows under its empty header block, top to bottom (object
    // names as the cards' rows).
    QList<QWidget *> labelRows() const;
    QPushButton *clearAllButton() const { return m_clearAll; }
    QScrollArea *tableScroll() const { return m_tableScroll; }
    QScrollArea *strip() const { return m_strip; }
    CustomAppBar *appBar() const { return m_appBar; }

    void openClearAll();

protected:
    void changeEvent(QEvent *event) override;

private:
    void redraw();
    void retranslate();

    CustomAppBar *m_appBar;
    QPushButton *m_clearAll;
    QWidget *m_clearRow;
    QScrollArea *m_tableScroll;
    QWidget *m_table;
    QWidget *m_labels;
    QScrollArea *m_strip;
    QWidget *m_slots;
};
