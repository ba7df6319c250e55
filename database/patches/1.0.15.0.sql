-- Brings a database of version 1.0.14 to version 1.0.15.

-- Warehouse: the plain list of the article-export parameters, in the warehouse's statistics
-- folder; a report the database already holds under this number is kept.
INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO, REPORT, PARSER, PARSER_FLAG, PARSER_FLAG2, F_ATTIVA)
  SELECT 1347, 'statistiche', 'Articoli/Esportazione articoli', 'magazzino/esportazione_articoli.xml', 'parserexparticoli', 0, 0, 1 FROM RDB$DATABASE
   WHERE NOT EXISTS (SELECT 1 FROM INFO_STAMPA WHERE NUMERO = 1347);
INSERT INTO INFO_STAMPA_MODULO (NUMERO, ID_MODULO)
  SELECT 1347, 4 FROM RDB$DATABASE
   WHERE NOT EXISTS (SELECT 1 FROM INFO_STAMPA_MODULO WHERE NUMERO = 1347 AND ID_MODULO = 4)
     AND EXISTS (SELECT 1 FROM INFO_STAMPA WHERE NUMERO = 1347 AND REPORT = 'magazzino/esportazione_articoli.xml');
COMMIT;

UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.15.0' WHERE ID = 1;
