#pragma once
// The sounds of the counter screens: beeps of a given pitch and length and the system's
// named sounds. Every sound goes through Play, so that a test installs a recorder and reads
// what the cashier would have heard; without one the sound reaches the speaker as the
// platform can (a plain beep).
#include <QString>
#include <functional>

class CCounterSound {
public:
    enum ESound {
        eBeep = 0,    // a tone: frequency (Hz) and duration (ms)
        eDefault,     // the system's default sound
        eError,       // the error sound
        eInformation, // the information sound
        eQuestion,    // the question sound
        eExclamation, // the exclamation sound
        eFarewell,    // the farewell tune after a closed sale
    };

    static void Play(ESound sound, int frequency = 0, int milliseconds = 0);
    static void Beep(int frequency, int milliseconds) { Play(eBeep, frequency, milliseconds); }

    // The text a recorder receives: "beep 576/256", "default", "error", ...
    static QString Describe(ESound sound, int frequency, int milliseconds);

    // For tests: every sound handed to `recorder` instead of the speaker (empty: the speaker).
    using Recorder = std::function<void(const QString&)>;
    static void SetRecorder(Recorder recorder);
};
