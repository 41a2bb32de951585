#pragma once
#include "features/chat/widgets/chat_composer.h"

#include <QImage>
#include <QList>
#include <QStringList>
#include <QWidget>

class ChatController;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QToolButton;

// A held picture's thumbnail, 80 by 80, cropped to fill, corners 10; the file is read
// and scaled on a worker thread so a large photo never stalls the window.
class HeldPictureThumbnail final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSide = 80;
    explicit HeldPictureThumbnail(const QString &path, QWidget *parent = nullptr);
    QString path() const { return m_path; }
    bool isLoaded() const { return !m_picture.isNull(); }
    QToolButton *removeButton() const { return m_remove; }

Q_SIGNALS:
    void loaded();
    void removeClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_path;
    QImage m_picture;
    QToolButton *m_remove;
};

// Everything under a conversation's messages: the pictures and files held for the next
// message with their remove buttons and the note on the limits, then the composer. It is
// tinted while something is held and nothing is being sent.
class ChatComposerArea final : public QWidget
{
    Q_OBJECT
public:
    ChatComposerArea(ChatController *chats, ChatComposer::Actions actions, QWidget *parent = nullptr);

    ChatComposer *composer() const { return m_composer; }
    QWidget *imagePreview() const { return m_imageArea; }
    QWidget *filePreview() const { return m_fileArea; }
    QLabel *imageNote() const { return m_imageNote; }
    QLabel *fileNote() const { return m_fileNote; }
    QList<HeldPictureThumbnail *> thumbnails() const { return m_thumbnails; }
    QList<QWidget *> fileTiles() const { return m_fileTiles; }
    bool isTinted() const;

    // "• <count part> 5 'files'  • <size part> 25 MB  " as the flags say.
    static QString limitNoteText(bool countExceeded, bool sizeExceeded);

    void redraw();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void rebuildThumbnails(const QStringList &images);
    void rebuildFiles();

    ChatController *m_chats;
    ChatComposer *m_composer;
    QWidget *m_gap;
    QWidget *m_imageArea;
    QScrollArea *m_imageScroll;
    QWidget *m_imageRow;
    QHBoxLayout *m_imageLayout;
    QLabel *m_imageNote;
    QWidget *m_fileArea;
    QScrollArea *m_fileScroll;
    QWidget *m_fileRow;
    QHBoxLayout *m_fileLayout;
    QLabel *m_fileNote;
    QList<HeldPictureThumbnail *> m_thumbnails;
    QList<QWidget *> m_fileTiles;
    QStringList m_shownImages;
    QString m_shownFiles;
};
