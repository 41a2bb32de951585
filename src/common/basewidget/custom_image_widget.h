#pragma once
#include "common/basewidget/image_fit.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <optional>

class ShimmerWidget;
struct ImageFullUrl;

// The options of a CustomImageWidget; the defaults are what a caller gets by leaving
// them out.
struct CustomImageWidgetParams
{
    std::optional<int> height{};
    std::optional<int> width{};
    ImageFit fit = ImageFit::cover;
    QString placeholder = QStringLiteral("assets/images/placeholder_1x1.png");
    // Rounds the picture and its placeholders alike.
    qreal radius = 0.0;
};

// A picture from the network through the image cache: a moving loading placeholder
// while it comes, the picture when it is there, and the fallback picture (fit cover,
// whatever the fit) when it cannot be had. An empty or non-web address shows the
// fallback at once without asking the network.
class CustomImageWidget : public QWidget
{
    Q_OBJECT
public:
    using Params = CustomImageWidgetParams;

    enum class State { loading, loaded, failed };
    Q_ENUM(State)

    explicit CustomImageWidget(const QString &image, const Params &params = {}, QWidget *parent = nullptr);
    explicit CustomImageWidget(const ImageFullUrl &image, const Params &params = {}, QWidget *parent = nullptr);

    void setImage(const QString &image);
    QString image() const { return m_url; }
    State state() const { return m_state; }
    // The decoded picture on show; null while loading or after a failure.
    QImage picture() const { return m_picture; }
    void setCornerRadius(qreal radius);
    void setFit(ImageFit fit);

    QSize sizeHint() const override;

Q_SIGNALS:
    void stateChanged(CustomImageWidget::State state);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setState(State state);
    void scheduleLoad();
    void load();
    void onLoaded(const QString &url, QSize box, const QImage &image);
    QSize targetBox() const;

    QString m_url;
    Params m_params;
    State m_state = State::loading;
    QImage m_picture;
    QSize m_requestedBox;
    bool m_loadScheduled = false;
    bool m_requestInFlight = false;
    ShimmerWidget *m_shimmer;
};
