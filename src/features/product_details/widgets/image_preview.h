#pragma once
#include <QWidget>

class CustomImageWidget;

// A preview picture, fitted whole into its space.
class ImagePreview final : public QWidget
{
    Q_OBJECT
public:
    explicit ImagePreview(const QString &path, QWidget *parent = nullptr);
    CustomImageWidget *picture() const { return m_picture; }

private:
    CustomImageWidget *m_picture;
};
