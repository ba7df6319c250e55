#pragma once
// The prints of a catalogue (its id and kind, 1 category, 2 article, 3 family): the model
// asked in CDlgStampaCatalogo, then
//   Anteprima: corvaBizPrint shows the report in its own window (IDorvoPrint: title, the
//     parameters, template, Finalize, Visible), the data read through this program;
//   Stampa: the report laid out by this program's engine on the printer of the print dialog.
// A model without its row stops with "Modello di stampa %1 non trovato."; a template outside
// the report folder is refused; a direct print that fails says "Stampa non riuscita.".
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>

class CDatabase;
class QPrinter;
class QWidget;

class CStampaCatalogo {
public:
    // The report parameters of a catalogue, names and values in the order they are sent.
    static QList<QPair<QString, QString>> Parametri(long idCatalogo);
    // Both false when nothing was shown or printed (cancelled, or its message given).
    static bool Anteprima(long idCatalogo, long tipo, QWidget* parent = nullptr, CDatabase* database = nullptr);
    static bool Stampa(long idCatalogo, long tipo, QWidget* parent = nullptr, CDatabase* database = nullptr);

    // The printer of a direct print: the print dialog's by default (null when cancelled).
    using PrinterChooser = std::function<std::unique_ptr<QPrinter>(QWidget*)>;
    static void SetPrinterChooser(PrinterChooser chooser);

private:
    struct Modello {
        long numero = -1;
        QString titolo;
        QString percorso; // the template's full path
    };
    // The chooser, then the model's row and template; false (its message shown) when the
    // print cannot go on.
    static bool ScegliModello(long tipo, QWidget* parent, CDatabase* database, Modello& modello);
};
