#pragma once
// What every program of the system with windows does once at start-up, on the GUI thread,
// after making its QApplication: the Italian locale, Qt's Italian texts and the application
// font (CLocaleService::SetupApplication), messages shown in the framework's box and database errors
// explained there, the formula's missing-variable prompt as the framework's dialog. The engine
// libraries reach the user only through these handlers; without them they answer as a
// console program does.
class CDorvoGuiSetup {
public:
    CDorvoGuiSetup() = delete;

    static void Install();
};
