// The program's sound module: its sound output on Qt Multimedia's sound effects.

#include "app/SoundOutputPort.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QString>
#include <QUrl>

#include <map>
#include <memory>

namespace quendric {
namespace {

QtMessageHandler g_previousHandler = nullptr;

// The sound system's own complaint that there is no sound server is not the user's business:
// a machine without sound just plays nothing.
void QuietAboutMissingSound(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QLatin1String("PulseAudioService:"))) return;
    if (g_previousHandler != nullptr) g_previousHandler(type, context, text);
}

class QtSoundOutput : public SoundOutputPort {
public:
    QtSoundOutput() {
        g_previousHandler = qInstallMessageHandler(QuietAboutMissingSound);
        m_hasOutput = !QMediaDevices::audioOutputs().isEmpty();
        qInstallMessageHandler(g_previousHandler);
    }

    bool HasOutput() const override { return m_hasOutput; }

    void Play(const std::string& wavPath, double volume) override {
        if (!m_hasOutput) return;
        std::unique_ptr<QSoundEffect>& effect = m_effects[wavPath];
        if (!effect) {
            effect = std::make_unique<QSoundEffect>();
            effect->setSource(QUrl::fromLocalFile(QString::fromStdString(wavPath)));
        }
        effect->setVolume(volume);
        effect->play();
    }

private:
    bool m_hasOutput = false;
    std::map<std::string, std::unique_ptr<QSoundEffect>> m_effects;
};

}  // namespace
}  // namespace quendric

extern "C" __attribute__((visibility("default"))) quendric::SoundOutputPort* quendric_sound_output() {
    // Made once and kept to the end of the run, as the module is.
    static quendric::QtSoundOutput* output = new quendric::QtSoundOutput();
    return output;
}
