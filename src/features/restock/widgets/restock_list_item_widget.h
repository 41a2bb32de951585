#pragma once
#include "features/restock/domain/models/restock_product_model.h"

#include <QCoro/QCoroTask>
#include <QFrame>

class QLabel;
class QToolButton;
class TaggedPicture;

// One restock request: the product's picture (its own discount as a badge), rating,
// name, the variant asked for and the price; a tap opens the product, the corner
// button deletes the request. A request without its product shows the placeholder
// picture only, and is still deletable.
class RestockListItemWidget final : public QFrame
{
    Q_OBJECT
public:
    RestockListItemWidget(const Data &request, double rating, int index, QWidget *parent = nullptr);

    // The row's rating: the first rating entry's average, 0 without one or when it is no
    // number.
    static double ratingOf(const Data &request);

    int index() const { return m_index; }
    const Data &request() const { return m_request; }
    TaggedPicture *picture() const { return m_picture; }
    QToolButton *deleteButton() const { return m_delete; }
    QLabel *nameLabel() const { return m_name; }
    QLabel *variantLabel() const { return m_variant; }
    QWidget *ratingRow() const { return m_rating; }
    QWidget *priceRow() const { return m_price; }

    // Shows the loading dialog, deletes, and closes exactly that dialog afterwards.
    void deleteRequest();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void openProduct();
    // The amounts as they are written now: the price to pay, the struck price before the
    // discount and the picture's discount tag (empty where the row shows none).
    QString priceText() const;
    QString oldPriceText() const;
    QString tagText() const;
    void rewriteAmounts();

    Data m_request;
    int m_index;
    TaggedPicture *m_picture;
    QLabel *m_name = nullptr;
    QLabel *m_variant = nullptr;
    QWidget *m_rating = nullptr;
    QWidget *m_price = nullptr;
    QToolButton *m_delete;
};
