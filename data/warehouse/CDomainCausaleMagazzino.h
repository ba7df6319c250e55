#pragma once
// A warehouse causal (table CAUSALE): the kind of a document and the flags that decide what
// the document records, moves and asks for. The object never writes its row; causals are
// kept by the reference-table windows. The predicates answer the document, its windows and
// its processes; a flag holding another value than the one a predicate tests (2, say)
// answers "no".
#include "data/core/CDomainField.h"
#include "dblib/CDomainClass.h"
#include <QString>

class CCausaleSet;
class CDocumentoCausaleSet;

class CDomainCausaleMagazzino : public CDomainClass {
public:
    explicit CDomainCausaleMagazzino(CDatabase* database = nullptr);
    CDomainCausaleMagazzino(const CDomainCausaleMagazzino& other) = default;
    CDomainCausaleMagazzino& operator=(const CDomainCausaleMagazzino& other) = default;
    ~CDomainCausaleMagazzino() override;

    // Reads the row of ID; false (the object unchanged) when there is none or on a database
    // error, which is shown.
    bool DB_Load() override;
    // Every column of the row; a NULL linked causal reads -1.
    void FromRecordset(const CCausaleSet& rs);
    // The causal columns of a document row. The flags and linked causals the view lacks are
    // read from the causal's own row; the fuel-dispenser causal, the fuel flag and the
    // permissions keep their values. Database errors pass to the caller.
    void FromRecordset(const CDocumentoCausaleSet& rs);

    bool IsValid() const { return m_ID > 0; }
    bool IsValid_ID_CAUSALE_VUOTO() const { return m_ID_CAUSALE_VUOTO > 0; }
    bool IsValid_ID_CAUSALE_DISTINTA() const { return m_ID_CAUSALE_DISTINTA > 0; }
    bool IsValid_ID_CAUSALE_DISTINTA_AUTO() const { return m_ID_CAUSALE_DISTINTA_AUTO > 0; }

    bool Get_FNuovo() const { return m_F_NUOVO != 0; }
    bool Get_FModifica() const { return m_F_MODIFICA != 0; }
    bool Get_FVisualizza() const { return m_F_VISUALIZZA != 0; }
    bool Get_FElimina() const { return m_F_ELIMINA != 0; }

    bool IsOrdine() const { return IsOrdineFornitore() || IsOrdineCliente(); }
    bool IsOrdineFornitore() const { return m_F_ORDINE_AL_FORNITORE == 1; }
    bool IsOrdineCliente() const { return m_F_ORDINE_DA_CLIENTE == 1; }
    bool IsCarico() const;
    bool IsScarico() const { return !IsCarico(); }
    bool IsCaricoValore() const { return m_F_VALORE == 1 || m_F_INVENTARIO_INIZIALE == 1; }
    bool IsCaricoQuantita() const { return m_F_QUANTITA == 1 || m_F_INVENTARIO_INIZIALE == 1; }
    bool IsScaricoQuantita() const { return m_F_QUANTITA == -1; }
    bool IsScaricoValore() const { return m_F_VALORE == -1; }
    bool IsReso() const { return m_F_RESO_VALORE != 0 || m_F_RESO_QUANTITA != 0; }
    bool IsMovimentoQuantita() const { return m_F_QUANTITA == 1 || m_F_QUANTITA == -1; }
    bool WantFornitore() const { return m_F_FORNITORE == 1; }
    bool WantFornitoreObbligatorio() const { return WantFornitore() && m_F_FORNITORE_OBBLIGATORIO == 1; }
    bool WantCliente() const { return m_F_CLIENTE == 1; }
    bool WantClienteObbligatorio() const { return WantCliente() && m_F_CLIENTE_OBBLIGATORIO == 1; }
    bool WantListinoVendita() const { return m_F_LISTINO == 1; }
    bool WantListinoAcquisto() const { return m_F_LISTINO == -1; }
    bool WantSpedizione() const { return m_F_CLIENTE_SPEDIZIONE == 1; }
    bool WantSpedizioneObbligatoria() const {
        return WantSpedizione() && m_F_CLI_SPEDIZIONE_OBBLIGATORIO == 1;
    }
    bool WantScadenzario() const { return m_F_SCADENZARIO == 1; }
    bool WantScadenzarioAttivo() const { return WantScadenzario() && m_F_SCAD_ATTIVO == 1; }
    bool WantScadenzarioPassivo() const { return WantScadenzario() && m_F_SCAD_ATTIVO == -1; }
    bool WantScadenzarioSoggettoCliente() const { return WantScadenzario() && m_F_SCAD_SOGGETTO == 1; }
    bool WantScadenzarioSoggettoFornitore() const { return WantScadenzario() && m_F_SCAD_SOGGETTO == -1; }
    bool WantInfoTrasporto() const { return m_F_INFO_TRASPORTO == 1; }
    bool WantPagamento() const { return m_F_PAGAMENTO == 1; }
    bool WantStatoDocumento() const { return m_F_STATO == 1; }
    bool WantStatoDocumentoObbligatorio() const { return WantStatoDocumento() && m_F_STATO_OBBLIGATORIO == 1; }

    CORVA_DOMAIN_VALUE(long, ID)
    CORVA_DOMAIN_REF(QString, DESCRIZIONE)
    CORVA_DOMAIN_REF(QString, TIPO_DOCUMENTO)
    CORVA_DOMAIN_VALUE(long, F_VALORE)
    CORVA_DOMAIN_VALUE(long, F_QUANTITA)
    CORVA_DOMAIN_VALUE(long, F_FORNITORE)
    CORVA_DOMAIN_VALUE(long, F_CLIENTE)
    CORVA_DOMAIN_VALUE(long, F_CLIENTE_SPEDIZIONE)
    CORVA_DOMAIN_VALUE(long, F_AGENTE)
    CORVA_DOMAIN_VALUE(long, F_ESIST_ATTUALE)
    CORVA_DOMAIN_VALUE(long, F_INVENTARIO_INIZIALE)
    CORVA_DOMAIN_VALUE(long, F_INVESTIMENTO)
    CORVA_DOMAIN_VALUE(long, F_RICAVO)
    CORVA_DOMAIN_VALUE(long, F_RESO_QUANTITA)
    CORVA_DOMAIN_VALUE(long, F_RESO_VALORE)
    CORVA_DOMAIN_REF(QString, F_REPORT)
    CORVA_DOMAIN_VALUE(long, F_INFO_TRASPORTO)
    CORVA_DOMAIN_VALUE(long, F_PAGAMENTO)
    CORVA_DOMAIN_VALUE(long, F_ORDINE_DA_CLIENTE)
    CORVA_DOMAIN_VALUE(long, F_ORDINE_AL_FORNITORE)
    CORVA_DOMAIN_VALUE(long, F_SISTEMA)
    CORVA_DOMAIN_VALUE(long, F_SCADENZARIO)
    CORVA_DOMAIN_VALUE(long, F_SCAD_ATTIVO)
    CORVA_DOMAIN_VALUE(long, F_SCAD_SOGGETTO)
    CORVA_DOMAIN_VALUE(long, F_VENDITA_BANCO)
    CORVA_DOMAIN_VALUE(long, ID_CAUSALE_VUOTO)
    CORVA_DOMAIN_VALUE(long, ID_CAUSALE_DISTINTA)
    CORVA_DOMAIN_VALUE(long, ID_CAUSALE_DISTINTA_AUTO)
    CORVA_DOMAIN_VALUE(long, F_CLIENTE_OBBLIGATORIO)
    CORVA_DOMAIN_VALUE(long, F_FORNITORE_OBBLIGATORIO)
    CORVA_DOMAIN_VALUE(long, F_VALUTAZIONE)
    CORVA_DOMAIN_VALUE(long, F_LISTINO)
    CORVA_DOMAIN_VALUE(long, F_ULTIMO_PREZZO)
    CORVA_DOMAIN_VALUE(long, F_MODIFICA_LISTINO)
    CORVA_DOMAIN_VALUE(long, ID_CAUSALE_MOV_DISTRIBUTORE)
    CORVA_DOMAIN_VALUE(long, F_MOVIMENTA_CARBURANTE)
    CORVA_DOMAIN_VALUE(long, F_DESCRIZIONE_RIDOTTA)
    CORVA_DOMAIN_VALUE(long, F_TIPO_STAMPA_BANCO)
    CORVA_DOMAIN_VALUE(long, F_STATO)
    CORVA_DOMAIN_VALUE(long, F_STATO_OBBLIGATORIO)
    CORVA_DOMAIN_VALUE(long, F_CLI_SPEDIZIONE_OBBLIGATORIO)
    CORVA_DOMAIN_VALUE(long, F_MOVIMENTA_CONTABILITA)
    CORVA_DOMAIN_VALUE(long, F_ABILITA_SPESE)
    CORVA_DOMAIN_VALUE(long, F_NUOVO)
    CORVA_DOMAIN_VALUE(long, F_MODIFICA)
    CORVA_DOMAIN_VALUE(long, F_VISUALIZZA)
    CORVA_DOMAIN_VALUE(long, F_ELIMINA)

private:
    // The flags and linked causals of the row that DOCUMENTO_CAUSALE does not carry.
    void takeCausalOnly(const CCausaleSet& rs);

    long m_ID = -1;
    QString m_DESCRIZIONE;
    QString m_TIPO_DOCUMENTO;
    long m_F_VALORE = 0;
    long m_F_QUANTITA = 0;
    long m_F_FORNITORE = 0;
    long m_F_CLIENTE = 0;
    long m_F_CLIENTE_SPEDIZIONE = 0;
    long m_F_AGENTE = 0;
    long m_F_ESIST_ATTUALE = 0;
    long m_F_INVENTARIO_INIZIALE = 0;
    long m_F_INVESTIMENTO = 0;
    long m_F_RICAVO = 0;
    long m_F_RESO_QUANTITA = 0;
    long m_F_RESO_VALORE = 0;
    QString m_F_REPORT;
    long m_F_INFO_TRASPORTO = 0;
    long m_F_PAGAMENTO = 0;
    long m_F_ORDINE_DA_CLIENTE = 0;
    long m_F_ORDINE_AL_FORNITORE = 0;
    long m_F_SISTEMA = 0;
    long m_F_SCADENZARIO = 0;
    long m_F_SCAD_ATTIVO = 0;
    long m_F_SCAD_SOGGETTO = 0;
    long m_F_VENDITA_BANCO = 0;
    long m_ID_CAUSALE_VUOTO = -1;
    long m_ID_CAUSALE_DISTINTA = -1;
    long m_ID_CAUSALE_DISTINTA_AUTO = -1;
    long m_F_CLIENTE_OBBLIGATORIO = 0;
    long m_F_FORNITORE_OBBLIGATORIO = 0;
    long m_F_VALUTAZIONE = 1;
    long m_F_LISTINO = 1;
    long m_F_ULTIMO_PREZZO = 0;
    long m_F_MODIFICA_LISTINO = 0;
    long m_ID_CAUSALE_MOV_DISTRIBUTORE = -1;
    long m_F_MOVIMENTA_CARBURANTE = 0;
    long m_F_DESCRIZIONE_RIDOTTA = 0;
    long m_F_TIPO_STAMPA_BANCO = 0;
    long m_F_STATO = 0;
    long m_F_STATO_OBBLIGATORIO = 0;
    long m_F_CLI_SPEDIZIONE_OBBLIGATORIO = 0;
    long m_F_MOVIMENTA_CONTABILITA = 0;
    long m_F_ABILITA_SPESE = 0;
    long m_F_NUOVO = 1;
    long m_F_MODIFICA = 1;
    long m_F_VISUALIZZA = 1;
    long m_F_ELIMINA = 1;
};
