#pragma once
#include <QString>
#include <QWidget>

class QPushButton;
class QTextBrowser;

// The seller's description of the product, as rich text. A long one shows its first
// part under a fade with "view_full_detail", which opens the whole text on a page of
// its own. Links leave the program only through UrlOpener (web, mail and telephone
// links); the seller's markup never runs anything.
class ProductSpecificationWidget final : public QWidget
{
    Q_OBJECT
public:
    // Longer markup (in UTF-16 units, as stored) is shown cut.
    static constexpr int kLongAbove = 400;
    static constexpr int kCutHeight = 150;
    static constexpr int kFadeHeight = 55;

    explicit ProductSpecificationWidget(const QString &specification, QWidget *parent = nullptr);

    static bool isLong(const QString &specification) { return specification.length() > kLongAbove; }

    QTextBrowser *browser() const { return m_browser; }
    // Absent for a short description.
    QPushButton *viewFullDetail() const { return m_viewFull; }

    QWidget *fade() const { return m_fade; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitHeight();

    QString m_specification;
    QTextBrowser *m_browser;
    QPushButton *m_viewFull = nullptr;
    QWidget *m_fade = nullptr;
};

// A text browser for the seller's markup: links go through UrlOpener, nothing else.
// One that does not scroll leaves the wheel to the page around it.
QTextBrowser *makeSellerMarkupBrowser(QWidget *parent = nullptr, bool scrolls = true);
