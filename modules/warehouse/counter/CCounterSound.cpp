/*
 * Turns a request for a counter sound into text for an installed recorder or, when none is
 * installed, into the plain Qt beep. One recorder is shared by all callers: it lives in
 * recorder(), SetRecorder replaces it and Play looks it up again for each sound.
 */
#include "warehouse/counter/CCounterSound.h"

#include <QApplication>

namespace counter_sound {

CCounterSound::Recorder& recorder() {
    static CCounterSound::Recorder r;
    return r;
}

} // namespace counter_sound

QString CCounterSound::Describe(ESound sound, int frequency, int milliseconds) {
    switch (sound) {
    case eBeep:
        return QStringLiteral("beep %1/%2").arg(frequency).arg(milliseconds);
    case eDefault:
        return QStringLiteral("default");
    case eError:
        return QStringLiteral("error");
    case eInformation:
        return QStringLiteral("information");
    case eQuestion:
        return QStringLiteral("question");
    case eExclamation:
        return QStringLiteral("exclamation");
    case eFarewell:
        return QStringLiteral("farewell");
    }
    return QString();
}

void CCounterSound::Play(ESound sound, int frequency, int milliseconds) {
    // An empty std::function tests false, so installing an empty recorder brings the beep back.
    if (const Recorder& r = counter_sound::recorder()) {
        r(Describe(sound, frequency, milliseconds));
        return;
    }
    QApplication::beep();
}

void CCounterSound::SetRecorder(Recorder recorder) {
    counter_sound::recorder() = std::move(recorder);
}
