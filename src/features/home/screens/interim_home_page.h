#pragma once
#include <QWidget>

class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The home tab until its layouts are built: a search box that opens the product
// search, atop one scroll area that the home's sections fill.
class InterimHomePage final : public QWidget
{
    Q_OBJECT
public:
    explicit InterimHomePage(QWidget *parent = nullptr);

    QPushButton *searchBox() const { return m_searchBox; }
    QScrollArea *scrollArea() const { return m_area; }
    // Where the home's sections go, top to bottom.
    QVBoxLayout *sections() const { return m_sections; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyStyle();

    QPushButton *m_searchBox;
    QScrollArea *m_area;
    QVBoxLayout *m_sections;
};
