-- Brings a database of version 1.0.15 to version 1.0.16.

-- Advertising: the plain lists of the campaign parameters (the campaign's zones, its
-- itineraries), in the advertising module's statistics folder; a report the database already
-- holds under one of these numbers is kept.
INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO, REPORT, PARSER, PARSER_FLAG, PARSER_FLAG2, F_ATTIVA)
  SELECT 1371, 'statistiche', 'Campagne/Zone campagna', 'campagne/zone_campagna.xml', 'parsercampagna', 3, 1, 1 FROM RDB$DATABASE
   WHERE NOT EXISTS (SELECT 1 FROM INFO_STAMPA WHERE NUMERO = 1371);
INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO, REPORT, PARSER, PARSER_FLAG, PARSER_FLAG2, F_ATTIVA)
  SELECT 1372, 'statistiche', 'Campagne/Itinerari campagna', 'campagne/itinerari.xml', 'parseritinerari', 3, 1, 1 FROM RDB$DATABASE
   WHERE NOT EXISTS (SELECT 1 FROM INFO_STAMPA WHERE NUMERO = 1372);
INSERT INTO INFO_STAMPA_MODULO (NUMERO, ID_MODULO)
  SELECT 1371, 15 FROM RDB$DATABASE
   WHERE NOT EXISTS (SELECT 1 FROM INFO_STAMPA_MODULO WHERE NUMERO = 1371 AND ID_MODULO = 15)
     AND EXISTS (SELECT 1 FROM INFO_STAMPA WHERE NUMERO = 1371 AND REPORT = 'campagne/zone_campagna.xml');
INSERT INTO INFO_STAMPA_MODULO (NUMERO, ID_MODULO)
  SELECT 1372, 15 FROM RDB$DATABASE
   WHERE NOT EXISTS (SELECT 1 FROM INFO_STAMPA_MODULO WHERE NUMERO = 1372 AND ID_MODULO = 15)
     AND EXISTS (SELECT 1 FROM INFO_STAMPA WHERE NUMERO = 1372 AND REPORT = 'campagne/itinerari.xml');
COMMIT;

UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.16.0' WHERE ID = 1;
