#pragma once
#include <QWidget>

class QTextBrowser;

// A product's whole description on a page of its own.
class DescriptionScreen final : public QWidget
{
    Q_OBJECT
public:
    explicit DescriptionScreen(const QString &description, QWidget *parent = nullptr);

    QTextBrowser *browser() const { return m_browser; }

private:
    QTextBrowser *m_browser;
};
