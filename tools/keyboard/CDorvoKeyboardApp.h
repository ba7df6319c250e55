#pragma once
// The keyboard program: one instance per user. A second start asks the running one to show
// its window and ends; the instances meet on a local socket in the user's private runtime
// folder (CPrivateFolder::Runtime), reachable by the user only, and each end talks only to a peer that runs as the same user.
#include <QApplication>
#include <QPointer>

class CDlgDorvoKeyboard;
class QLocalServer;

class CDorvoKeyboardApp : public QApplication {
    Q_OBJECT
public:
    // The instances' name (the same for every start of the program by one user).
    static constexpr const char* kInstanceName = "corvaKeyboard-{5B0E2C4A-7F3D-4E8B-9A61-2D7C0F1E83B4}";
    static const QString kNoX11;

    CDorvoKeyboardApp(int& argc, char** argv);
    ~CDorvoKeyboardApp() override;

    // The whole program: its exit code.
    int Run();

    // The socket the running instance listens on; empty, the reason in `error`, when the user's
    // private runtime folder is refused.
    static QString InstanceSocketPath(QString* error = nullptr);
    // Hands the start to the running instance: true when one answered.
    bool PostInstanceMessage();
    // The running instance's answer: its window shown, raised, restored.
    void OnAnotherInstanceMessage();

private:
    bool listen();

    QLocalServer* m_pServer = nullptr;
    QPointer<CDlgDorvoKeyboard> m_pDialog;
};
