// corvaKeyboard: the touch screen's keyboard, started by the counter screens.
#include "keyboard/CDorvoKeyboardApp.h"
#include "platform/CPrivateFolder.h"

int main(int argc, char** argv) {
    // What the program makes is its user's only (the shop's data, dumps, exports, logs).
    CPrivateFolder::RestrictNewFiles();
    CDorvoKeyboardApp app(argc, argv);
    return app.Run();
}
