#pragma once
#include <QWidget>

class QTextBrowser;

// A product's whole description on a page of its own.
class SpecificationScreen final : public QWidget
{
    Q_OBJECT
public:
    explicit SpecificationScreen(const QString &specification, QWidget *parent = nullptr);

    QTextBrowser *browser() const { return m_browser; }

private:
    QTextBrowser *m_browser;
};
