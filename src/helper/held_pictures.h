#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QTemporaryDir;

// Pictures picked to send (a message, a ticket, a refund request), held as copies made
// ready for the upload in a folder of their own until they are sent or given up. The
// folder is made on the first pick; only the copies in it are ever deleted, never a file
// of the customer's own.
class HeldPictures
{
public:
    // A picked picture made ready for the upload in `folder`: the new file's path, or none
    // when it is no picture.
    using Preparer = std::function<std::optional<QString>(const QString &source, const QString &folder)>;

    struct Prepared
    {
        QStringList ready;       // in picking order
        bool unreadable = false; // some picture could not be made ready
    };

    // Pictures re-encoded as JPEG of `quality`.
    explicit HeldPictures(int quality);
    ~HeldPictures();
    HeldPictures(const HeldPictures &) = delete;
    HeldPictures &operator=(const HeldPictures &) = delete;

    void setPreparer(Preparer preparer) { m_prepare = std::move(preparer); }

    // Each of `sources` made ready in the folder; one that is no picture (or no folder
    // could be made) is left out and marks the result unreadable.
    Prepared prepare(const QStringList &sources);
    std::optional<QString> prepare(const QString &source);

    // Deletes `path` when it is one of the copies made here.
    void release(const QString &path);
    // The folder and every copy in it go; the next pick makes a new one.
    void clear();

    // The folder's path; empty before the first pick and after `clear`.
    QString folder() const;

private:
    QString ensureFolder();

    Preparer m_prepare;
    std::unique_ptr<QTemporaryDir> m_folder;
};
