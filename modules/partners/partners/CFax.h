#pragma once
// A request to the fax server: the program does not send faxes itself, it queues them on an
// outside server with ten "key:value" lines over TCP, the end of the request being the close
// of the connection. Texts go in WIN1252; a value that would add a line (CR, LF) or end a
// text early (NUL), or a character WIN1252 lacks, is refused before anything is sent.
#include <QByteArray>
#include <QList>
#include <QString>

class QTcpSocket;

class CFax {
public:
    CFax(int priorita = 0, int idAzienda = 0, int idSocieta = 0, int idPersonaTp = 0, int idAzione = 0,
         int idPersona = 0, const QString& nomePersona = QString(), const QString& nomeAzienda = QString(),
         const QString& modelloFax = QString(), const QString& recapito = QString());
    CFax(const CFax&) = default;
    CFax& operator=(const CFax&) = default;
    virtual ~CFax();

    // A fax sent on its own: priority 9, no action.
    void SetSingleFax(int idAzienda, int idSocieta, int idPersonaTp, int idPersona,
                      const QString& nomeAzienda, const QString& nomePersona, const QString& modelloFax,
                      const QString& recapito);
    // A fax of an action (a contact): priority 1, no person.
    void SetAzioneFax(int idAzione, int idAzienda, int idSocieta, int idPersonaTp, const QString& nomeAzienda,
                      const QString& modelloFax, const QString& recapito);

    int GetPriorita() const { return m_nPriorita; }
    void SetPriorita(int v) { m_nPriorita = v; }
    int GetIdAzienda() const { return m_nIdAzienda; }
    void SetIdAzienda(int v) { m_nIdAzienda = v; }
    int GetIdSocieta() const { return m_nIdSocieta; }
    void SetIdSocieta(int v) { m_nIdSocieta = v; }
    int GetIdPersonaTp() const { return m_nIdPersonaTp; }
    void SetIdPersonaTp(int v) { m_nIdPersonaTp = v; }
    int GetIdAzione() const { return m_nIdAzione; }
    void SetIdAzione(int v) { m_nIdAzione = v; }
    int GetIdPersona() const { return m_nIdPersona; }
    void SetIdPersona(int v) { m_nIdPersona = v; }
    const QString& GetNomePersona() const { return m_strNomePersona; }
    void SetNomePersona(const QString& v) { m_strNomePersona = v; }
    const QString& GetNomeAzienda() const { return m_strNomeAzienda; }
    void SetNomeAzienda(const QString& v) { m_strNomeAzienda = v; }
    const QString& GetModelloFax() const { return m_strModelloFax; }
    void SetModelloFax(const QString& v) { m_strModelloFax = v; }
    const QString& GetRecapito() const { return m_strRecapito; }
    void SetRecapito(const QString& v) { m_strRecapito = v; }

    // The ten lines of the request, in their fixed order; empty when a text cannot be sent
    // (see InvalidField).
    QList<QByteArray> Lines() const;
    // The Italian name of the first text that cannot be sent as it stands ("il nome della
    // persona"...), with `reason` saying why; empty when every text can be sent.
    QString InvalidField(QString* reason = nullptr) const;

    // Connects (blocking, any thread), sends the ten lines one by one and closes: 1 when the
    // whole request went out, 0 when a text was refused, the connection failed or a line
    // could not be sent (no later line is sent then; the next call connects anew).
    int Send(const QString& host, unsigned short port);

    // How long one connection or one line may take, in milliseconds.
    static constexpr int kTimeoutMs = 5000;

protected:
    // Writes one line of the request on the connected socket; false when it was not sent.
    virtual bool WriteLine(QTcpSocket& socket, int index, const QByteArray& line);

private:
    int m_nPriorita;
    int m_nIdAzienda;
    int m_nIdSocieta;
    int m_nIdPersonaTp;
    int m_nIdAzione;
    int m_nIdPersona;
    QString m_strNomePersona;
    QString m_strNomeAzienda;
    QString m_strModelloFax;
    QString m_strRecapito;
};
