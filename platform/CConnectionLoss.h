#pragma once
// A connection to the database that ended under the program (the server stopped or restarted,
// the network failed). The engine says so in English, once for every statement that tries the
// dead connection; the user reads it once, in Italian:
//
//   - CDBException tells the engine's texts of a lost connection apart (IsLostText) and
//     carries the Italian Text() in their place (Kind::ConnectionLost), noting each (Count);
//   - the message function shows the first message of a lost connection and passes over the
//     others until a connection is attached again (Restored); after the first it calls the
//     handler the program installed (the program's connection attaches again, or asks);
//   - CDatabase attaches again at the next use outside a transaction once a loss was noted.
#include <QString>
#include <functional>

class CConnectionLoss {
public:
    CConnectionLoss() = delete;

    // What the user reads.
    static QString Text();
    // True for an engine's (or driver's) text that says the connection is gone.
    static bool IsLostText(const QString& text);
    // True for a message that tells a lost connection: the Italian text or the engine's.
    static bool IsLostMessage(const QString& text);

    // How many lost connections were noted in this process (each failure counts).
    static void Note();
    static quint64 Count();

    // The message function's side: true for the first message of a lost connection since the
    // last Restored (show it), false while it was told already (pass over it).
    static bool BeginTelling();
    // A connection is open again: the next loss is told again.
    static void Restored();
    // How many messages of a lost connection reached the message function in this process,
    // shown or passed over: a window whose opening saw one did not read what it shows.
    static quint64 Messages();
    static void NoteMessage();

    // What the program does once the first message was shown (empty: nothing); returns the
    // previous handler. Called on the thread that showed the message.
    using Handler = std::function<void()>;
    static Handler SetHandler(Handler handler);
    static void CallHandler();
};
