#pragma once
// The ways in from the document panes to the document windows and processes that are built
// elsewhere in this library: the modify and view processes the open actions run, the
// transport, payment and additional-information panes the footer and the partner pane host,
// the container line dialog of the containers cart and the document list that chooses the
// documents to associate. Whoever builds one registers it here
// (a later registration replaces the earlier one, an empty creator removes it); until then a
// pane stays empty, and a process or dialog answers "Funzione non ancora disponibile in
// questa versione.".
#include "dblib/Decimal.h"
#include "framework/dialogs/EDorvoWindowOperation.h"
#include <QList>
#include <QString>
#include <functional>

class CDatabase;
class CDomainDocumento;
class CDorvoChildDialog;
class CDorvoActionString;
class QWidget;

class CDocumentWindowRegistry {
public:
    CDocumentWindowRegistry() = delete;

    // --- Document processes ---------------------------------------------------------------
    enum EProcesso { eProcessoModifica, eProcessoVisualizza };
    struct SProcessoCall {
        QWidget* parent = nullptr;     // the application's main window, null when none
        CDatabase* database = nullptr; // the application's database
        int moduleCode = 0;            // chooses the document object (fashion or warehouse)
        long idDocumento = 0;          // the document to open; 0 when none was given
    };
    // Runs the process on the document of the module: true when it did its work (the view
    // process: when its dialog was closed with OK). A missing or invalid id, a document that
    // cannot be loaded or a module code below 0 are the process's to report.
    using ProcessCreator = std::function<bool(const SProcessoCall&)>;
    static void RegisterProcess(EProcesso process, ProcessCreator creator);
    static const ProcessCreator* GetProcess(EProcesso process);

    // What the open actions do: the parameters "idDocumento" and "idModulo" of the action
    // string read (a text that is not a whole number counts 0; the id must be all digits),
    // then the process run on the application's connection. Without a registered process the
    // user is told and the answer is false.
    static bool EseguiProcesso(EProcesso process, const CDorvoActionString& action);
    // The whole-number readings of the action parameters.
    static long IdDocumentoDaTesto(const QString& text);
    static int CodiceModuloDaTesto(const QString& text);

    // --- Panes of the document dialog -----------------------------------------------------
    enum EPannello { ePannelloTrasporto, ePannelloPagamento, ePannelloInfoAggiuntive };
    struct SPannelloCall {
        CDatabase* database = nullptr;
        EDorvoWindowOperation operation = eOperationNone;
        CDomainDocumento* documento = nullptr; // not owned
    };
    // A new pane, not created yet (no parent); the host creates it on itself and owns it.
    using PaneCreator = std::function<CDorvoChildDialog*(const SPannelloCall&)>;
    static void RegisterPane(EPannello pane, PaneCreator creator);
    // The new pane, null when no creator is registered.
    static CDorvoChildDialog* NewPane(EPannello pane, const SPannelloCall& call);

    // --- The container line dialog -------------------------------------------------------
    // In: the code and the quantity of the line (modify: the code is locked). Out, after OK:
    // the container's code, description, quantity, price and VAT rate (percent).
    struct SVoceVuoto {
        QString codice;
        QString descrizione;
        long quantita = 0;
        Decimal prezzo;
        Decimal aliquotaIva;
    };
    // Opens the dialog modally in the operation (1 insert, 2 modify) with the sale flag (1:
    // the containers' sale price, 0: their purchase price); true when closed with OK.
    using ContainerLineEditor =
        std::function<bool(QWidget* parent, CDatabase* database, EDorvoWindowOperation operation,
                           long scarico, SVoceVuoto& voce)>;
    static void RegisterContainerLineEditor(ContainerLineEditor editor);
    static const ContainerLineEditor* GetContainerLineEditor();

    // --- The document list choosing documents to associate -------------------------------
    struct SSceltaDocumenti {
        QWidget* parent = nullptr;
        CDatabase* database = nullptr;
        int moduleCode = 0;
        long idSocieta = 0;
        QString postazione;         // only the documents of this workstation when not empty
        long idAzienda = -1;        // the partner, -1 when none
        int filtroAssociazione = 1; // 1: only documents no other document references yet
    };
    // Opens the document list for multiple selection with its buttons not editable: true and
    // the chosen ids, in the list's order, when it closed with OK.
    using DocumentChooser = std::function<bool(const SSceltaDocumenti& call, QList<long>& ids)>;
    static void RegisterDocumentChooser(DocumentChooser chooser);
    static const DocumentChooser* GetDocumentChooser();
};
