#pragma once
#include "common/basewidget/navigator.h"

#include <QString>
#include <QWidget>

class CustomAppBar;
class QLabel;

// What a route name opens when the route table has no screen for it (a name mistyped,
// or arguments of a type its screen does not take): a page titled with the name, with a
// note and a way back, so that the customer is never left without one. The page
// carries the name as its "unknownRoute" property.
class UnknownRoutePage final : public QWidget, public BackHandler
{
    Q_OBJECT
public:
    explicit UnknownRoutePage(const QString &routeName, QWidget *parent = nullptr);

    QString routeName() const { return m_route; }
    CustomAppBar *appBar() const { return m_appBar; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *noteLabel() const { return m_note; }

    // Alone on its navigator there is nothing to go back to: the dashboard is.
    bool handleBack() override;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void goBack();
    void retranslate();

    QString m_route;
    CustomAppBar *m_appBar;
    QLabel *m_title;
    QLabel *m_note;
};
