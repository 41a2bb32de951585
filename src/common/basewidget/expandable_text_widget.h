#pragma once
#include <QWidget>

class QLabel;
class LinkButton;

// A text cut after a number of lines with "… " and a link that opens it; opened, it
// ends with a link that cuts it again. Lines are counted as they wrap at the width.
class ExpandableTextWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ExpandableTextWidget(const QString &text, int maxLines = 3, QWidget *parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    // True when the text needs more lines than allowed at the current width.
    bool isCut() const { return m_cut; }
    void setExpanded(bool expanded);
    QLabel *label() const { return m_label; }
    LinkButton *link() const { return m_link; }
    // How many lines `text` takes at `width` in `font`.
    static int lineCount(const QString &text, const QFont &font, int width);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void relayout();

    QString m_text;
    int m_maxLines;
    bool m_expanded = false;
    bool m_cut = false;
    int m_laidOutWidth = -1;
    QLabel *m_label;
    LinkButton *m_link;
};
