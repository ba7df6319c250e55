#pragma once
// The workstation's sales whose fiscal receipt could not be verified. "Stampato" says the
// receipt is there and clears the sale from the list; "Emetti scontrino" hands the sale to the
// screen that opened the list, which asks the register (or the cashier) whether the receipt
// was printed and prints it only when it was not; the sale leaves the list only when its
// receipt is known printed.
#include "framework/dialogs/CDorvoDialog.h"
#include <functional>

class CDorvoListCtrl;
class QPushButton;

class CDlgScontriniDaVerificare : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgScontriniDaVerificare)
public:
    enum EColonna { eColDocumento = 0, eColData, eColTotale };
    // True when the receipt of the document is now known printed.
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
