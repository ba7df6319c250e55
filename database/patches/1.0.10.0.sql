-- Brings a database of version 1.0.9 to version 1.0.10.

-- The counter reports the counter screen asks for by number (reports/banco/); a model the
-- database already holds under one of these numbers is kept.
INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO, REPORT, PARSER, PARSER_FLAG, PARSER_FLAG2, F_ATTIVA)
  SELECT 216, 'banco', 'Vendita al banco/Rapporto giornaliero', 'banco/rapporto_giornaliero.xml', 'parserbanco', 7, 0, 1 FROM RDB$DATABASE
   WHERE NOT EXISTS (SELECT 1 FROM INFO_STAMPA WHERE NUMERO = 216);
INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO, REPORT, PARSER, PARSER_FLAG, PARSER_FLAG2, F_ATTIVA)
  SELECT 262, 'banco', 'Vendita al banco/Rapporto giornaliero venduto per categoria', 'banco/venduto_categoria_giornaliero.xml', 'parserbanco', 7, 0, 1 FROM RDB$DATABASE
   WHERE NOT EXISTS (SELECT 1 FROM INFO_STAMPA WHERE NUMERO = 262);
INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO, REPORT, PARSER, PARSER_FLAG, PARSER_FLAG2, F_ATTIVA)
  SELECT 282, 'banco', 'Vendita al banco/Rapporto periodico venduto per categoria', 'banco/venduto_categoria_periodico.xml', 'parserbanco', 27, 0, 1 FROM RDB$DATABASE
   WHERE NOT EXISTS (SELECT 1 FROM INFO_STAMPA WHERE NUMERO = 282);
INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO, REPORT, PARSER, PARSER_FLAG, PARSER_FLAG2, F_ATTIVA)
  SELECT 294, 'banco', 'Vendita al banco/Rapporto giornaliero venduto per categoria e articoli', 'banco/venduto_categoria_articoli_giornaliero.xml', 'parserbanco', 7, 0, 1 FROM RDB$DATABASE
   WHERE NOT EXISTS (SELECT 1 FROM INFO_STAMPA WHERE NUMERO = 294);
INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO, REPORT, PARSER, PARSER_FLAG, PARSER_FLAG2, F_ATTIVA)
  SELECT 295, 'banco', 'Vendita al banco/Rapporto periodico venduto per categoria e articoli', 'banco/venduto_categoria_articoli_periodico.xml', 'parserbanco', 27, 0, 1 FROM RDB$DATABASE
   WHERE NOT EXISTS (SELECT 1 FROM INFO_STAMPA WHERE NUMERO = 295);
INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO, REPORT, PARSER, PARSER_FLAG, PARSER_FLAG2, F_ATTIVA)
  SELECT 267, 'banco', 'Vendita al banco/Rapporto finanziario con avanzamento', 'banco/rapporto_finanziario.xml', 'parserbanco', 27, 0, 1 FROM RDB$DATABASE
   WHERE NOT EXISTS (SELECT 1 FROM INFO_STAMPA WHERE NUMERO = 267);
-- Restaurant counter: the closed ticket state, the free table state and the procedure that
-- ends a ticket's service (P_COMANDA_CHIUDI). Rows a database already has under these keys
-- stay as they are.
INSERT INTO STATO_COMANDA (ID, DESCRIZIONE)
  SELECT 2, 'Chiusa' FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM STATO_COMANDA WHERE ID = 2);
INSERT INTO STATO_TAVOLO (ID, DESCRIZIONE, ICONA, COLORE)
  SELECT 1, 'Libero', 0, 65280 FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM STATO_TAVOLO WHERE ID = 1);
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (GEN_ID(GEN_STATO_COMANDA_ID, 0) < 2) THEN
    EXECUTE STATEMENT 'ALTER SEQUENCE GEN_STATO_COMANDA_ID RESTART WITH 2';
  IF (GEN_ID(GEN_STATO_TAVOLO_ID, 0) < 1) THEN
    EXECUTE STATEMENT 'ALTER SEQUENCE GEN_STATO_TAVOLO_ID RESTART WITH 1';
END^
SET TERM ; ^
COMMIT;

SET TERM ^ ;

CREATE PROCEDURE "P_COMANDA_CHIUDI" (P_ID_COMANDA INTEGER, P_CHIUDI INTEGER) AS
BEGIN
  IF (P_CHIUDI = 1) THEN
    UPDATE COMANDA SET ID_STATO_COMANDA = 2, DATA_FINE = CURRENT_TIMESTAMP WHERE ID = :P_ID_COMANDA;
  UPDATE TAVOLO T SET T.ID_STATO_TAVOLO = 1
   WHERE EXISTS (SELECT 1 FROM COMANDA_TAVOLO CT
                  WHERE CT.ID_COMANDA = :P_ID_COMANDA AND CT.ID_SALA = T.ID_SALA AND CT.NUMERO_TAVOLO = T.NUMERO)
     AND NOT EXISTS (SELECT 1 FROM COMANDA_TAVOLO CT JOIN COMANDA C ON C.ID = CT.ID_COMANDA
                      WHERE CT.ID_SALA = T.ID_SALA AND CT.NUMERO_TAVOLO = T.NUMERO
                        AND CT.ID_COMANDA <> :P_ID_COMANDA AND C.ID_STATO_COMANDA = 1);
END^

SET TERM ; ^

-- The counter's prices get the decimals of the program's prices where no decimals were set
-- for them (without the key the counter shows and rounds prices to whole euros).
INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE)
  SELECT 'default/banco/precisione/prezzi', '2' FROM RDB$DATABASE
   WHERE NOT EXISTS (SELECT 1 FROM CONFIGURAZIONE WHERE CHIAVE = 'default/banco/precisione/prezzi');

-- The suspended counter receipts of a workstation (causal 45) read by one index.
CREATE INDEX "IX_DOCUMENTO_CAUSALE_POSTAZIONE" ON "DOCUMENTO" ("ID_CAUSALE", "POSTAZIONE");
COMMIT;

UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.10.0' WHERE ID = 1;
