#pragma once
#include "features/more/more_routes.h"

#include <QWidget>

class CustomAppBar;
class HtmlTextBrowser;

// One text of the shop (terms, policies, about us) under its title.
class HtmlViewScreen final : public QWidget
{
    Q_OBJECT
public:
    explicit HtmlViewScreen(const HtmlViewArgs &args, QWidget *parent = nullptr);

    HtmlTextBrowser *browser() const { return m_browser; }

private:
    CustomAppBar *m_appBar = nullptr;
    HtmlTextBrowser *m_browser = nullptr;
};
