#pragma once
// The workstation's sales whose fiscal receipt could not be verified. "Stampato" says the
// receipt is there and clears the sale from the list; "Emetti scontrino" prints it (through
// the screen that opened the list) and clears it only when printed.
#include "framework/dialogs/CDorvoDialog.h"
#include <functional>

class CDorvoListCtrl;
class QPushButton;

class CDlgScontriniDaVerificare : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgScontriniDaVerificare)
public:
    enum EColonna { eColDocumento = 0, eColData, eColTotale };
    // True when the receipt of the document was printed.
    using Emetti = std::function<bool(long idDocumento, const QString& totale)>;

    CDlgScontriniDaVerificare(QWidget* parent, CDatabase* database, const QString& postazione, Emetti emetti);
    ~CDlgScontriniDaVerificare() override;

    void OnEventInitButtons() override;
    bool OnEventPreLoad() override;
    bool OnEventLoad() override;

    void OnStampato();
    void OnEmettiScontrino();

    CDorvoListCtrl* m_List;
    QPushButton* m_btnStampato;
    QPushButton* m_btnEmetti;

private:
    // The selected row's document, -1 (with a message) when none.
    long DocumentoSelezionato();
    void Rimuovi(long idDocumento);

    QString m_strPostazione;
    Emetti m_emetti;
};
