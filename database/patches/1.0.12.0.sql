-- Brings a database of version 1.0.11 to version 1.0.12.

-- The receipts of a schedule's instalments, printed from the schedule dialog.
INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO, REPORT, PARSER_FLAG, PARSER_FLAG2, F_ATTIVA)
VALUES (613, 'scadenzario_ricevute', 'Ricevute scadenzario', 'scadenzario/ricevute_scadenze.xml', 0, 0, 1);

UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.12.0' WHERE ID = 1;
