#pragma once
#include <QScrollArea>

class QVBoxLayout;

// Every shared view in its states, on one scrolling page, for the screenshot tool and
// the tests (it is not reachable from the program's screens). `sampleImageUrl` is a
// picture the network views load; none leaves them on their fallback.
class WidgetGallery : public QScrollArea
{
    Q_OBJECT
public:
    explicit WidgetGallery(const QString &sampleImageUrl = {}, QWidget *parent = nullptr);

    // The page inside the scroll area, for grabbing the whole gallery at once.
    QWidget *page() const { return m_page; }
    // A titled block after the others: views that live in features add theirs here.
    void addSection(const QString &title, QWidget *content);

private:
    QWidget *m_page;
    QVBoxLayout *m_column = nullptr;
};
