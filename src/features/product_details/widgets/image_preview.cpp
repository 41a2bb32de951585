/*
 * Shows one picture from a path in a CustomImageWidget, with 10 pixels free at the left, right and
 * bottom and none at the top, where PreviewDialog puts its header.
 */
#include "features/product_details/widgets/image_preview.h"

#include "common/basewidget/custom_image_widget.h"

#include <QVBoxLayout>

ImagePreview::ImagePreview(const QString &path, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("imagePreview"));
    CustomImageWidget::Params params;
    params.fit = ImageFit::contain;
    m_picture = new CustomImageWidget(path, params, this);
    m_picture->setObjectName(QStringLiteral("previewPicture"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 0, 10, 10);
    column->addWidget(m_picture);
}

#include "moc_image_preview.cpp"
