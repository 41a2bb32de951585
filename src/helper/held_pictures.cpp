/*
 * Keeps prepared copies of pictures in a temporary folder that is made on first need. Sources that
 * give no result only set a flag, so the rest of a list still comes through. Clearing drops the
 * folder with its copies, and the next preparation makes a new one.
 */
#include "helper/held_pictures.h"

#include "helper/picture_reencoder.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

HeldPictures::HeldPictures(int quality)
    : m_prepare([quality](const QString &source, const QString &folder) {
          return PictureReencoder::toJpegIn(source, folder, quality);
      })
{
}

HeldPictures::~HeldPictures() = default;

HeldPictures::Prepared HeldPictures::prepare(const QStringList &sources)
{
    Prepared prepared;
    for (const QString &source : sources) {
        if (std::optional<QString> ready = prepare(source))
            prepared.ready << *ready;
        else
            prepared.unreadable = true;
    }
    return prepared;
}

std::optional<QString> HeldPictures::prepare(const QString &source)
{
    const QString folder = ensureFolder();
    if (folder.isEmpty() || !m_prepare)
        return std::nullopt;
    return m_prepare(source, folder);
}

void HeldPictures::release(const QString &path)
{
    // Only a file directly inside this folder is deleted, so a path to a source picture elsewhere
    // is left alone.
    if (m_folder && QFileInfo(path).absolutePath() == QFileInfo(m_folder->path()).absoluteFilePath())
        QFile::remove(path);
}

void HeldPictures::clear() { m_folder.reset(); }

QString HeldPictures::folder() const { return m_folder ? m_folder->path() : QString(); }

QString HeldPictures::ensureFolder()
{
    if (!m_folder || !m_folder->isValid())
        m_folder = std::make_unique<QTemporaryDir>();
    return m_folder->isValid() ? m_folder->path() : QString();
}
