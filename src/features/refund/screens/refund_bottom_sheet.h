#pragma once
#include "core/config/shop_configuration.h"
#include "features/refund/refund_routes.h"

#include <QAbstractButton>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class CustomAppBar;
class CustomButton;
class CustomTextFieldWidget;
class FlowLayout;
class QLabel;
class QStackedWidget;
class QToolButton;
class RefundController;
class SpinnerWidget;
class TitleWithAmountRow;

// A picked picture, drawn from its file, with the round button that takes it out.
class RefundPictureThumbnail final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSide = 80;
    explicit RefundPictureThumbnail(const QString &path, QWidget *parent = nullptr);
    QToolButton *clearButton() const { return m_clear; }
    bool hasPicture() const { return !m_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPixmap m_picture;
    QToolButton *m_clear;
};

// The outlined box that picks a picture: the upload picture and its label, in the
// primary colour.
class RefundUploadBox final : public QAbstractButton
{
    Q_OBJECT
public:
    explicit RefundUploadBox(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QPixmap m_picture;
    QColor m_pictureColour;
};

// The page on which the customer asks for one order line's refund (a page, whatever
// its name says): the line's quote, the reason, the pictures and the send button. It
// asks for the quote again as it opens, and shows and sends only its own line's. The
// pictures are the controller's (they stay when the page is left unsent); the reason is
// the page's. While the request is on its way a spinner stands in the button's place.
class RefundBottomSheet final : public QWidget
{
    Q_OBJECT
public:
    explicit RefundBottomSheet(const RefundRequestArgs &args, QWidget *parent = nullptr);

    const RefundRequestArgs &args() const { return m_args; }
    CustomAppBar *appBar() const { return m_appBar; }
    // The quote's card; hidden without this line's quote.
    QWidget *summary() const { return m_summary; }
    QList<TitleWithAmountRow *> summaryRows() const { return m_rows; }
    CustomTextFieldWidget *reasonField() const { return m_reason; }
    QList<RefundPictureThumbnail *> thumbnails() const { return m_thumbnails; }
    RefundUploadBox *uploadBox() const { return m_upload; }
    CustomButton *sendButton() const { return m_send; }
    SpinnerWidget *sendingSpinner() const { return m_spinner; }
    bool isShowingSpinner() const;

    // The send button's tap.
    void send();

protected:
    void changeEvent(QEvent *event) override;

private:
    void redraw();
    void redrawSummary();
    void redrawPictures();
    void retranslate();

    RefundRequestArgs m_args;
    QPointer<RefundController> m_controller;
    CustomAppBar *m_appBar;
    QWidget *m_summary;
    QWidget *m_summaryRows;
    QList<TitleWithAmountRow *> m_rows;
    QLabel *m_reasonTitle;
    CustomTextFieldWidget *m_reason;
    QWidget *m_pictures;
    FlowLayout *m_pictureFlow;
    QList<RefundPictureThumbnail *> m_thumbnails;
    QStringList m_shownPictures;
    QString m_shownQuote;
    // How amounts were written when the quote's rows were drawn.
    AmountsFormat m_shownFormat;
    RefundUploadBox *m_upload;
    QStackedWidget *m_bottom;
    CustomButton *m_send;
    SpinnerWidget *m_spinner;
};
