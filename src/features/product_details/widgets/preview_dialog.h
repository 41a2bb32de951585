#pragma once
#include "common/basewidget/route_navigator.h"
#include "features/product_details/enums/preview_type.h"

#include <QPointer>
#include <QSize>
#include <QWidget>

class QToolButton;

// The dialog of a digital product's sample file: a box in the middle of the window, as
// wide as 90 % of the window's height allows while staying 10 inside its edges, and as
// high as the kind of file asks; a header with the name and a close button over a
// picture, a PDF, a video or a sound, and for any other kind a card that downloads it.
class PreviewDialog final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kInset = 10;
    static constexpr int kRadius = 10;

    PreviewDialog(const QString &path, const QString &name, const QString &key, QWidget *parent = nullptr);

    // The share of the window's height the box takes for a kind.
    static double heightShare(PreviewType type);
    // The box for a kind in a window of that size.
    static QSize boxSize(PreviewType type, QSize window);

    PreviewType type() const { return m_type; }
    QWidget *content() const { return m_content; }
    QToolButton *closeButton() const { return m_close; }
    // Closes this dialog (and nothing else) when it is still open.
    void closeDialog();
    // The handle it was opened under by route.
    void setOverlayHandle(OverlayHandle handle) { m_handle = handle; }
    OverlayHandle overlayHandle() const { return m_handle; }

    QSize sizeHint() const override;

    // The cross that every preview ends its top line with.
    static QToolButton *makeCloseButton(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QSize windowSize() const;

    PreviewType m_type;
    QWidget *m_content = nullptr;
    QToolButton *m_close = nullptr;
    OverlayHandle m_handle;
};
