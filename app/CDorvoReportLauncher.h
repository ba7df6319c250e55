#pragma once
// The shell's report launchers: each print request finds the record that names or titles its
// report, makes the template's path under the report folder ("Report Path", the data folder's
// report/ when the value is empty or missing), asks the report's parameters where the print
// has a parameter dialog, and opens the preview on a new report document of the application's
// preview template; StampaReport also gives "p_oggi", the program's today (yyyy-MM-dd). A
// template named by the database (REPORT, C_F_REPORT, a model name) that leads outside the
// report folder is refused with "La stampa richiesta non esiste".
#include "IDorvoReportLauncher.h"
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>

class CDorvoMDIApp;
class CDorvoParserDialog;

class CDorvoReportLauncher : public IDorvoReportLauncher {
public:
    // What one launcher asks of the preview: its title, template, parameters in the order
    // they are given (a later value of a name replaces an earlier one), and whether the
    // print caption is switched off (the models, which also need the document's view).
    struct SPreview {
        QString title;
        QString path;
        QList<QPair<QString, QString>> params;
        // The values behind the "?" markers of the parameter dialog's condition ("parametro").
        QVariantList parametroValues;
        bool noCaption = false;
    };

    explicit CDorvoReportLauncher(CDorvoMDIApp* app);
    ~CDorvoReportLauncher() override;

    void StampaSchedaSoggetto(long idAzienda) override;
    void StampaPianoDeiConti(long idPianoDeiConti) override;
    void StampaSchedaContatti(long idAzienda) override;
    void StampaGiornaleErogatori(long idGiornale) override;
    void StampaMovimentoCarburante(long idMovimento) override;
    void StampaDocumentoMagazzino(const QString& modello, long idDocumento) override;
    void StampaScadenzario(long idScadenzario, int tipo) override;
    void StampaReport(long numeroStampa) override;
    void StampaModello(long numeroStampa, long idStampa = 0) override;
    void StampaModelloClienteAnno(long idCliente, long anno) override;
    void StampaReportCampagna(long idCampagna, long numeroStampa) override;
    void StampaMovimentoVuoti(long idMovimento) override;
    void StampaVoceGiornaleCassa(long idVoce) override;

    // The report folder as configured: "Report Path" trimmed, the data folder's report/ when
    // it is empty or missing.
    static QString ReportFolder();
    // The folder joined with a fixed name of the program ("soggetto/scheda_azienda.xml").
    static QString JoinFixed(const QString& folder, const QString& name);
    // The folder joined with a name read from the database; empty when the name is empty or
    // the path leads outside the folder (an absolute name, "..", a link out of it).
    static QString JoinChecked(const QString& folder, const QString& name);
    // The templates the program ships (share/corvaBiz/reports beside the binaries).
    static QString ShippedReportsFolder();
    // Copies into `folder` every shipped template it lacks, never replacing one that is there
    // (the user may have changed it); the number copied.
    static int InstallShippedReports(const QString& shipped, const QString& folder);
    // The title of a print: the text after the last "/" of its menu path.
    static QString TitleFromPercorso(const QString& percorso);

protected:
    // Opens the preview document, gives it the title and the parameters, loads the template
    // and shows the window; a document that cannot be shown is closed. False when nothing was
    // shown.
    virtual bool ShowPreview(const SPreview& preview);

private:
    struct SInfoStampa;
    // INFO_STAMPA by number; false with the message (`missing`) or the database's error.
    static bool LoadInfoStampa(long numero, const QString& missing, SInfoStampa& info);
    // INFO_STAMPA by number, then the title and the checked template; false when either is
    // missing (told).
    static bool LoadByNumber(long numero, const QString& missing, SInfoStampa& info, SPreview& preview);
    // The print's parameter dialog with its title and flags; false when not confirmed.
    static bool AskParams(CDorvoParserDialog& parser, const SInfoStampa& info, const QString& title);
    // The partner cards.
    void SchedaAzienda(const QString& file, const QString& title, long idAzienda, bool etichette);
    // The model prints (StampaModello, StampaModelloClienteAnno).
    void RunModello(long numero, const QList<QPair<QString, QString>>& extra);

    CDorvoMDIApp* m_app;
};
