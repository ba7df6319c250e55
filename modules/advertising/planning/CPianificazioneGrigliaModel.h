#pragma once
// The cells of the planning grid: column 0 the sites, columns 1..n the fortnights shown, one
// row a site. Each cell keeps its site, its plan (0 for a free position), the plan's state
// (F_STATO: 1 occupied, 2 optioned, 3 blocked) and whether it has a photo, as data roles; each
// column keeps the first day of its fortnight. Colours and texts are drawn from them, never
// read back. Site rows are found by a hash of their ids.
#include <QAbstractTableModel>
#include <QColor>
#include <QDate>
#include <QHash>
#include <QList>
#include <QVector>

class CPianificazioneGrigliaModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Ruolo {
        RuoloImpianto = Qt::UserRole + 1, // long: the site of the row
        RuoloPianificazione,              // long: the plan of the cell, 0 when free
        RuoloStato,                       // long: F_STATO of the plan, 0 when free
        RuoloFoto,                        // bool: the plan has a photo
        RuoloInizio,                      // QDate (header): the fortnight's first day
    };
    enum Stato { Libera = 0, Occupata = 1, Opzionata = 2, Bloccata = 3 };

    struct Cella {
        QString testo;
        long pianificazione = 0;
        long stato = Libera;
        bool foto = false;
    };

    explicit CPianificazioneGrigliaModel(QObject* parent = nullptr);
    ~CPianificazioneGrigliaModel() override;

    // The background and text colours of a cell of the state (a state the grid does not
    // know is drawn as free).
    static QColor Sfondo(long stato);
    static QColor Testo(long stato);
    // "commercial\nbooking customer", each " --------" when empty.
    static QString ComponiTestoCella(const QString& primo, const QString& secondo);

    // No rows; one column for the sites and one for each fortnight.
    void Reimposta(const QList<QDate>& periodi);
    // Appends a site row with every position free; its row.
    int AggiungiImpianto(long id, const QString& testo);
    // The row of the site, -1 when it is not listed.
    int TrovaRigaImpianto(long id) const { return m_righe.value(id, -1); }
    // The column of the fortnight starting that day, -1 when none shows it.
    int TrovaColonnaQuattordicina(const QDate& inizio) const { return m_colonne.value(inizio, -1); }

    int NumeroImpianti() const { return int(m_impianti.size()); }
    long Impianto(int row) const { return row >= 0 && row < m_impianti.size() ? m_impianti[row].id : -1; }
    QDate Periodo(int column) const;
    const QList<QDate>& Periodi() const { return m_periodi; }
    const Cella& GetCella(int row, int column) const;
    void SetCella(int row, int column, const Cella& cella);
    void SetFoto(int row, int column, bool foto);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Rows appended in one go while loading.
    void IniziaCaricamento();
    void FineCaricamento();

private:
    struct Riga {
        long id = -1;
        QString testo;
        QVector<Cella> celle;
    };
    QList<QDate> m_periodi;
    QHash<QDate, int> m_colonne;
    QVector<Riga> m_impianti;
    QHash<long, int> m_righe;
    bool m_caricamento = false;
};
