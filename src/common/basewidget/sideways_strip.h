#pragma once
#include <QScrollArea>

// A frameless strip over the page's background that scrolls its content sideways only,
// as high as the content needs (with room for the scroll bar under it while the content
// is wider than the strip) and never lower than `leastHeight`: texts that grow with the
// font column or the text scale stay whole instead of being cut at a fixed height.
class SidewaysStrip final : public QScrollArea
{
    Q_OBJECT
public:
    explicit SidewaysStrip(int leastHeight, QWidget *parent = nullptr);

    // The content, taken over as the strip's widget; its layout changes refit the strip.
    void setContent(QWidget *content);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    int neededHeight() const;
    void fit();

    int m_leastHeight;
};
