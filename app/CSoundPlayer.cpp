#include "app/CSoundPlayer.h"

#include "games/SafeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace quendric {

namespace {

QtMessageHandler g_previousHandler = nullptr;

// The sound system's own complaint that there is no sound server is not the user's business:
// a machine without sound just plays nothing.
void QuietAboutMissingSound(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QLatin1String("PulseAudioService:"))) return;
    if (g_previousHandler != nullptr) g_previousHandler(type, context, text);
}

bool FindSoundOutput() {
    g_previousHandler = qInstallMessageHandler(QuietAboutMissingSound);
    const bool found = !QMediaDevices::audioOutputs().isEmpty();
    qInstallMessageHandler(g_previousHandler);
    return found;
}

}  // namespace

CSoundPlayer::CSoundPlayer(QString folder, QObject* parent)
    : QObject(parent), m_folder(std::move(folder)), m_hasOutput(FindSoundOutput()) {}

void CSoundPlayer::SetVolume(int percent) {
    m_volume = std::max(0, std::min(100, percent)) / 100.0;
    for (auto& [sound, effect] : m_effects) effect->setVolume(m_volume);
}

QSoundEffect* CSoundPlayer::Effect(GameSound sound) {
    const auto found = m_effects.find(sound);
    if (found != m_effects.end()) return found->second;
    const QString path = m_folder + QLatin1Char('/') + QString::fromLatin1(SoundFileName(sound));
    const std::string bytes = SoundWav(sound);
    // Written again when it is not the program's own (another version's, or damaged).
    QFile existing(path);
    const bool current = existing.open(QIODevice::ReadOnly) && existing.readAll() == QByteArray::fromStdString(bytes);
    if (!current) {
        QDir().mkpath(m_folder);
        SafeWriteOptions options;
        options.createFolders = true;
        if (!WriteFileSafely(path.toStdString(), bytes, options).Ok()) return nullptr;
    }
    auto* effect = new QSoundEffect(this);
    effect->setSource(QUrl::fromLocalFile(path));
    effect->setVolume(m_volume);
    m_effects[sound] = effect;
    return effect;
}

void CSoundPlayer::Play(GameSound sound) {
    ++m_requests;
    m_last = sound;
    if (!m_hasOutput || m_volume <= 0) return;
    if (QSoundEffect* effect = Effect(sound)) effect->play();
}

}  // namespace quendric
