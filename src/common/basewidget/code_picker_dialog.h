#pragma once
#include "common/basewidget/country_code.h"

#include <QColor>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QToolButton;

// The country list of the code picker: a search field and the countries, the
// favourites first. Picking a country reports it and closes the dialog; closing it
// any other way reports nothing.
class CodePickerDialog : public QWidget
{
    Q_OBJECT
public:
    CodePickerDialog(QList<CountryCode> elements, QList<CountryCode> favorites,
                     std::optional<QColor> backgroundColor = std::nullopt, QWidget *parent = nullptr);

    QLineEdit *searchField() const { return m_search; }
    QListWidget *list() const { return m_list; }
    QLabel *emptyLabel() const { return m_empty; }
    // The countries the list shows now, in order (the favourites' separator left out).
    QList<CountryCode> visibleCountries() const;
    // Picks the country in a visible row, as a click on it does.
    void pickRow(int row);

    QSize sizeHint() const override;

Q_SIGNALS:
    void countryPicked(const CountryCode &country);
    // The dialog wants to close (after a pick or on its close button).
    void closeRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    void retranslate();
    void applyStyle();
    void pickItem(QListWidgetItem *item);

    QList<CountryCode> m_elements;
    QList<CountryCode> m_favorites;
    std::optional<QColor> m_background;
    QLineEdit *m_search;
    QToolButton *m_close;
    QListWidget *m_list;
    QLabel *m_empty;
};
