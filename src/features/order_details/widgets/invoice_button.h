#pragma once
#include <QAbstractButton>

// The invoice's download button: the download picture in a bordered box, a small
// spinner in its place while the invoice is on its way (taps do nothing then).
class InvoiceButton final : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int kSize = 36;

    explicit InvoiceButton(QWidget *parent = nullptr);

    void setLoading(bool loading);
    bool isLoading() const { return m_loading; }

    QSize sizeHint() const override { return {kSize, kSize}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    class QWidget *m_spinner;
    bool m_loading = false;
};
