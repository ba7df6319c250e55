-- Brings a database of version 1.0.20 to version 1.0.21.

-- (stock: copies and merged lines)

-- (accounting: the deferred invoice's posting)
-- @@FATTURA_DIFFERITA_CONTABILITA (the deferred invoice posted as the invoice)
-- The deferred invoice of delivery notes ("FATTURA DIFFERITA", the causal the 1.0.20 script
-- added: at key 109 or, where a causal of the shop held it, the next free one) posts what the
-- invoice (101, "FATTURA") posts: the customer in debit with the document total, sales and
-- output VAT in credit with the net and VAT totals. Added in the chart templates and in every
-- chart where the invoice posts exactly as the shipped template made it and the deferred
-- invoice posts nothing yet (a chart the shop set up otherwise is left as it is), with the
-- accounting causal the invoice takes in that chart.
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE VARIABLE C INTEGER;
  DECLARE VARIABLE T INTEGER;
  DECLARE VARIABLE P INTEGER;
  DECLARE VARIABLE ULTIMO INTEGER;
BEGIN
  IF (EXISTS (SELECT 1 FROM CAUSALE F WHERE F.ID = 101 AND F.DESCRIZIONE = 'FATTURA')) THEN
    FOR SELECT C.ID FROM CAUSALE C
         WHERE C.DESCRIZIONE = 'FATTURA DIFFERITA' AND C.TIPO_DOCUMENTO = 'FATTURA DIFFERITA'
           AND C.F_CLIENTE = 1 AND C.F_FORNITORE = 0
         ORDER BY C.ID
          INTO :C DO
    BEGIN
      FOR SELECT M.ID FROM PIANO_DEI_CONTI_TMPL M
           WHERE (SELECT COUNT(*) FROM CONTO_CAUSALE_MAGAZZINO_TMPL X
                   WHERE X.ID_PIANO_DEI_CONTI_TMPL = M.ID AND X.ID_CAUSALE = 101) = 3
             AND EXISTS (SELECT 1 FROM CONTO_CAUSALE_MAGAZZINO_TMPL X WHERE X.ID_PIANO_DEI_CONTI_TMPL = M.ID
                           AND X.ID_CAUSALE = 101 AND X.ID_CONTO_MAGAZZINO = 3
                           AND X.ID_CONTO_IMPORTO_DOCUMENTO = 3 AND X.F_DARE_AVERE = 'D')
             AND EXISTS (SELECT 1 FROM CONTO_CAUSALE_MAGAZZINO_TMPL X WHERE X.ID_PIANO_DEI_CONTI_TMPL = M.ID
                           AND X.ID_CAUSALE = 101 AND X.ID_CONTO_MAGAZZINO = 2
                           AND X.ID_CONTO_IMPORTO_DOCUMENTO = 1 AND X.F_DARE_AVERE = 'A')
             AND EXISTS (SELECT 1 FROM CONTO_CAUSALE_MAGAZZINO_TMPL X WHERE X.ID_PIANO_DEI_CONTI_TMPL = M.ID
                           AND X.ID_CAUSALE = 101 AND X.ID_CONTO_MAGAZZINO = 6
                           AND X.ID_CONTO_IMPORTO_DOCUMENTO = 2 AND X.F_DARE_AVERE = 'A')
             AND NOT EXISTS (SELECT 1 FROM CONTO_CAUSALE_MAGAZZINO_TMPL X
                              WHERE X.ID_PIANO_DEI_CONTI_TMPL = M.ID AND X.ID_CAUSALE = :C)
           ORDER BY M.ID
            INTO :T DO
      BEGIN
        SELECT COALESCE(MAX(ID), 0) FROM CONTO_CAUSALE_MAGAZZINO_TMPL INTO :ULTIMO;
        INSERT INTO CONTO_CAUSALE_MAGAZZINO_TMPL (ID, ID_PIANO_DEI_CONTI_TMPL, ID_CAUSALE, ID_CONTO_MAGAZZINO,
                                                  ID_CONTO_IMPORTO_DOCUMENTO, F_DARE_AVERE)
          SELECT :ULTIMO + X.N, :T, :C, X.W, X.I, X.L FROM (
                SELECT 1 AS N, 3 AS W, 3 AS I, CAST('D' AS VARCHAR(1)) AS L FROM RDB$DATABASE
                UNION ALL SELECT 2, 2, 1, 'A' FROM RDB$DATABASE
                UNION ALL SELECT 3, 6, 2, 'A' FROM RDB$DATABASE) X;
      END
      FOR SELECT P.ID FROM PIANO_DEI_CONTI P
           WHERE (SELECT COUNT(*) FROM CONTO_CAUSALE_MAGAZZINO X
                   WHERE X.ID_PIANO_DEI_CONTI = P.ID AND X.ID_CAUSALE = 101) = 3
             AND EXISTS (SELECT 1 FROM CONTO_CAUSALE_MAGAZZINO X WHERE X.ID_PIANO_DEI_CONTI = P.ID
                           AND X.ID_CAUSALE = 101 AND X.ID_CONTO_MAGAZZINO = 3
                           AND X.ID_CONTO_IMPORTO_DOCUMENTO = 3 AND X.F_DARE_AVERE = 'D')
             AND EXISTS (SELECT 1 FROM CONTO_CAUSALE_MAGAZZINO X WHERE X.ID_PIANO_DEI_CONTI = P.ID
                           AND X.ID_CAUSALE = 101 AND X.ID_CONTO_MAGAZZINO = 2
                           AND X.ID_CONTO_IMPORTO_DOCUMENTO = 1 AND X.F_DARE_AVERE = 'A')
             AND EXISTS (SELECT 1 FROM CONTO_CAUSALE_MAGAZZINO X WHERE X.ID_PIANO_DEI_CONTI = P.ID
                           AND X.ID_CAUSALE = 101 AND X.ID_CONTO_MAGAZZINO = 6
                           AND X.ID_CONTO_IMPORTO_DOCUMENTO = 2 AND X.F_DARE_AVERE = 'A')
             AND NOT EXISTS (SELECT 1 FROM CONTO_CAUSALE_MAGAZZINO X
                              WHERE X.ID_PIANO_DEI_CONTI = P.ID AND X.ID_CAUSALE = :C)
           ORDER BY P.ID
            INTO :P DO
      BEGIN
        INSERT INTO CONTO_CAUSALE_MAGAZZINO (ID, ID_CAUSALE, ID_PIANO_DEI_CONTI, ID_CONTO_MAGAZZINO,
                                             ID_CONTO_IMPORTO_DOCUMENTO, F_DARE_AVERE)
          SELECT NEXT VALUE FOR GEN_CONTO_CAUSALE_MAGAZZINO_ID, :C, :P, X.ID_CONTO_MAGAZZINO,
                 X.ID_CONTO_IMPORTO_DOCUMENTO, X.F_DARE_AVERE
            FROM CONTO_CAUSALE_MAGAZZINO X
           WHERE X.ID_PIANO_DEI_CONTI = :P AND X.ID_CAUSALE = 101
           ORDER BY X.ID;
        INSERT INTO CAUSALE_MAGAZZINO_CONTABILITA (ID_CAUSALE, ID_PIANO_DEI_CONTI, ID_CAUSALE_CONTABILITA)
          SELECT :C, :P, X.ID_CAUSALE_CONTABILITA FROM CAUSALE_MAGAZZINO_CONTABILITA X
           WHERE X.ID_CAUSALE = 101 AND X.ID_PIANO_DEI_CONTI = :P
             AND NOT EXISTS (SELECT 1 FROM CAUSALE_MAGAZZINO_CONTABILITA Y
                              WHERE Y.ID_CAUSALE = :C AND Y.ID_PIANO_DEI_CONTI = :P);
      END
    END
END^
SET TERM ; ^
COMMIT;

-- (documents: VAT at the totals' precision)
-- (restaurant and counter)

-- (data folder, backups and updates)

-- (a new shop's registers and reports)

UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.21.0' WHERE ID = 1;
