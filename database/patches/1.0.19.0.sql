-- Brings a database of version 1.0.18 to version 1.0.19.

-- @@ORDERS (order lines typed)
-- The order editor stored an article line without a type where the setting
-- "default/documento/tipovoce" was empty (a database made by the initial-configuration wizard):
-- the lines of the tickets' order documents (orders, reversals and moves, linked through
-- COMANDA_ORDINE) that carry an article and have no type become article lines ('A'), as the
-- order editor now stores them. Lines with a type and lines of other documents stay as they are.
UPDATE VOCI_DOCUMENTO V SET V.TIPO = 'A'
 WHERE COALESCE(TRIM(V.TIPO), '') = ''
   AND COALESCE(TRIM(V.ID_ARTICOLO), '') <> ''
   AND EXISTS (SELECT 1 FROM COMANDA_ORDINE CO WHERE CO.ID_ORDINE = V.ID_DOCUMENTO);
COMMIT;

-- @@LINES (lines sold at their price with VAT)
-- Changed: a line sold at its price with VAT (flag 2) charges that price with the decimals it
-- carries (a fuel price of 1.899 where prices keep 2), no longer rounded to "precisione/prezzi";
-- such a line without a price with VAT (0, empty or no number: a line of an older program or of
-- an imported file) is valued as a line of flag 1 from its net price, not as sold at 0.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE "P_VOCE_DOCUMENTO_IMPORTI" (QUANTITA VARCHAR(255), QUANTITA_OMAGGIO VARCHAR(255), PREZZO VARCHAR(255), SCONTO_1 VARCHAR(255), SCONTO_2 VARCHAR(255), SCONTO_3 VARCHAR(255), SCONTO_4 VARCHAR(255), SCONTO_EXTRA VARCHAR(255), SCONTA_IVA INTEGER, MOLTIPLICATORE_QTA INTEGER, ALIQUOTA_IVA VARCHAR(255), PREZZO_IVATO VARCHAR(255)) returns (NETTO VARCHAR(255), TOTALE VARCHAR(255)) AS
-- The net amount and the total with VAT of a document line, as the line object works them:
-- the quantities rounded to "precisione/quantita", the price to "precisione/prezzi", the
-- discounts to "precisione/sconti" and the rate to "precisione/iva" (half away from zero);
-- the extra discount as given. A text that is no number counts 0.
--   N0 = M x (Q - QO) x P;  N = N0 x (1 - S1/100) ... (1 - S4/100) x (1 - X/100), no
--   discount when P <= 0;  G = M x QO x P x |(|SCONTA_IVA|) - 1| (free goods bearing VAT);
--   TOTALE = N + (N + G) x R / 100.
-- A line sold at its price with VAT (SCONTA_IVA 2) starts from PREZZO_IVATO instead (PI, with the
-- decimals it carries, at least those of "precisione/prezzi", rounded past 6), its free goods a
-- discount: T = M x (Q - QO) x PI after the same discounts (none when PI <= 0), TOTALE = T and
-- N = T / (1 + R/100), the VAT taken out of the unrounded total in one division (at a rate of
-- -100, N as above from P, discounted when PI > 0). Such a line without a price with VAT (0, empty
-- or no number: a line of an older program or of an imported file) is valued as a line of flag 1,
-- from P, its free goods a discount.
-- Both in exact decimals, rounded once to "precisione/prezzi", as invariant text.
DECLARE VARIABLE PQ INTEGER;
DECLARE VARIABLE PP INTEGER;
DECLARE VARIABLE PS INTEGER;
DECLARE VARIABLE PIVA INTEGER;
DECLARE VARIABLE T VARCHAR(255);
DECLARE VARIABLE QC VARCHAR(200);
DECLARE VARIABLE QS INTEGER;
DECLARE VARIABLE QN SMALLINT;
DECLARE VARIABLE OC VARCHAR(200);
DECLARE VARIABLE OS INTEGER;
DECLARE VARIABLE ON_ SMALLINT;
DECLARE VARIABLE PC VARCHAR(200);
DECLARE VARIABLE PSC INTEGER;
DECLARE VARIABLE PN SMALLINT;
DECLARE VARIABLE RC VARCHAR(200);
DECLARE VARIABLE RS INTEGER;
DECLARE VARIABLE RN SMALLINT;
DECLARE VARIABLE PREZZO_M BIGINT;
DECLARE VARIABLE IC VARCHAR(200);
DECLARE VARIABLE ISC INTEGER;
DECLARE VARIABLE IN_ SMALLINT;
DECLARE VARIABLE PREZZO_I BIGINT;
DECLARE VARIABLE PID INTEGER;
DECLARE VARIABLE IVATA SMALLINT;
DECLARE VARIABLE KC VARCHAR(200);
DECLARE VARIABLE KS INTEGER;
DECLARE VARIABLE KN SMALLINT;
DECLARE VARIABLE NC VARCHAR(200);
DECLARE VARIABLE NS INTEGER;
DECLARE VARIABLE NN SMALLINT;
DECLARE VARIABLE GC VARCHAR(200);
DECLARE VARIABLE GS INTEGER;
DECLARE VARIABLE GN SMALLINT;
DECLARE VARIABLE FM BIGINT;
DECLARE VARIABLE FS INTEGER;
DECLARE VARIABLE K INTEGER;
DECLARE VARIABLE M BIGINT;
DECLARE VARIABLE G BIGINT;
BEGIN
  EXECUTE PROCEDURE P_CONFIGURAZIONE_INTERO 'precisione/quantita' RETURNING_VALUES :PQ;
  EXECUTE PROCEDURE P_CONFIGURAZIONE_INTERO 'precisione/prezzi' RETURNING_VALUES :PP;
  EXECUTE PROCEDURE P_CONFIGURAZIONE_INTERO 'precisione/sconti' RETURNING_VALUES :PS;
  EXECUTE PROCEDURE P_CONFIGURAZIONE_INTERO 'precisione/iva' RETURNING_VALUES :PIVA;
  M = COALESCE(MOLTIPLICATORE_QTA, 0);
  IVATA = IIF(COALESCE(SCONTA_IVA, 0) = 2, 1, 0);
  G = IIF(IVATA = 1, 0, ABS(ABS(COALESCE(SCONTA_IVA, 0)) - 1));

  -- the line's values, rounded as the line rounds them
  EXECUTE PROCEDURE P_DECIMALE_ARROTONDATO :QUANTITA, :PQ RETURNING_VALUES :QC, :QS, :QN;
  EXECUTE PROCEDURE P_DECIMALE_ARROTONDATO :QUANTITA_OMAGGIO, :PQ RETURNING_VALUES :OC, :OS, :ON_;
  EXECUTE PROCEDURE P_DECIMALE_ARROTONDATO :PREZZO, :PP RETURNING_VALUES :PC, :PSC, :PN;
  EXECUTE PROCEDURE P_DECIMALE_ARROTONDATO :ALIQUOTA_IVA, :PIVA RETURNING_VALUES :RC, :RS, :RN;
  PREZZO_M = CAST(PC AS BIGINT);
  IF (PN = 1) THEN
    PREZZO_M = -PREZZO_M;
  PREZZO_I = 0;
  IF (IVATA = 1) THEN
  BEGIN
    -- the decimals the price carries, from the price precision's up to 6
    EXECUTE PROCEDURE P_DECIMALE_DA_TESTO :PREZZO_IVATO RETURNING_VALUES :IC, :ISC, :IN_;
    PID = MINVALUE(MAXVALUE(ISC, PP), MAXVALUE(PP, 6));
    EXECUTE PROCEDURE P_DECIMALE_ARROTONDATO :PREZZO_IVATO, :PID RETURNING_VALUES :IC, :ISC, :IN_;
    PREZZO_I = CAST(IC AS BIGINT);
    IF (IN_ = 1) THEN
      PREZZO_I = -PREZZO_I;
    -- no price with VAT: valued from the net price
    IF (PREZZO_I = 0) THEN
      IVATA = 0;
  END

  -- K = M x (Q - QO), discounted below; N0 = K x P (the product taken after the discounts is
  -- the same exact number)
  EXECUTE PROCEDURE P_DECIMALE_SOMMA :QC, :QS, :QN, :OC, :OS, CASE WHEN OC = '0' THEN 0 ELSE 1 - ON_ END
    RETURNING_VALUES :NC, :NS, :NN;
  EXECUTE PROCEDURE P_DECIMALE_PER :NC, :NS, :NN, :M, 0 RETURNING_VALUES :NC, :NS, :NN;

  -- the discount cascade, only for a price above 0 (the price with VAT for a line sold at it)
  IF ((IVATA = 0 AND PREZZO_M > 0) OR (IVATA = 1 AND PREZZO_I > 0)) THEN
  BEGIN
    K = 1;
    WHILE (K <= 5) DO
    BEGIN
      T = CASE K WHEN 1 THEN SCONTO_1 WHEN 2 THEN SCONTO_2 WHEN 3 THEN SCONTO_3 WHEN 4 THEN SCONTO_4
                 ELSE SCONTO_EXTRA END;
      -- the four discounts rounded as the line rounds them, the extra discount as given
      IF (K <= 4) THEN
      BEGIN
        EXECUTE PROCEDURE P_DECIMALE_DA_TESTO :T RETURNING_VALUES :GC, :GS, :GN;
        EXECUTE PROCEDURE P_DECIMALE_IN_TESTO :GC, :GS, :GN, :PS RETURNING_VALUES :T;
      END
      EXECUTE PROCEDURE P_DECIMALE_FATTORE :T, -1 RETURNING_VALUES :FM, :FS;
      EXECUTE PROCEDURE P_DECIMALE_PER :NC, :NS, :NN, :FM, :FS RETURNING_VALUES :NC, :NS, :NN;
      K = K + 1;
    END
  END
  KC = NC;
  KS = NS;
  KN = NN;
  EXECUTE PROCEDURE P_DECIMALE_PER :KC, :KS, :KN, :PREZZO_M, :PSC RETURNING_VALUES :NC, :NS, :NN;

  IF (IVATA = 1) THEN
  BEGIN
    -- T = K x PI, TOTALE = T, N = T / (1 + R/100)
    EXECUTE PROCEDURE P_DECIMALE_PER :KC, :KS, :KN, :PREZZO_I, :ISC RETURNING_VALUES :GC, :GS, :GN;
    EXECUTE PROCEDURE P_DECIMALE_IN_TESTO :GC, :GS, :GN, :PP RETURNING_VALUES :TOTALE;
    EXECUTE PROCEDURE P_DECIMALE_IN_TESTO :RC, :RS, :RN, :RS RETURNING_VALUES :T;
    EXECUTE PROCEDURE P_DECIMALE_FATTORE :T, 1 RETURNING_VALUES :FM, :FS;
    IF (FM <> 0) THEN
      EXECUTE PROCEDURE P_DECIMALE_DIVISO :GC, :GS, :GN, :FM, :FS, :PP RETURNING_VALUES :NETTO;
    ELSE
      EXECUTE PROCEDURE P_DECIMALE_IN_TESTO :NC, :NS, :NN, :PP RETURNING_VALUES :NETTO;
    SUSPEND;
    EXIT;
  END
  EXECUTE PROCEDURE P_DECIMALE_IN_TESTO :NC, :NS, :NN, :PP RETURNING_VALUES :NETTO;

  -- G = M x QO x P x g, then N + G, its VAT, and N + VAT
  EXECUTE PROCEDURE P_DECIMALE_PER :OC, :OS, :ON_, M * G, 0 RETURNING_VALUES :GC, :GS, :GN;
  EXECUTE PROCEDURE P_DECIMALE_PER :GC, :GS, :GN, :PREZZO_M, :PSC RETURNING_VALUES :GC, :GS, :GN;
  EXECUTE PROCEDURE P_DECIMALE_SOMMA :NC, :NS, :NN, :GC, :GS, :GN RETURNING_VALUES :GC, :GS, :GN;
  FM = CAST(RC AS BIGINT);
  IF (RN = 1) THEN
    FM = -FM;
  EXECUTE PROCEDURE P_DECIMALE_PER :GC, :GS, :GN, :FM, RS + 2 RETURNING_VALUES :GC, :GS, :GN;
  EXECUTE PROCEDURE P_DECIMALE_SOMMA :NC, :NS, :NN, :GC, :GS, :GN RETURNING_VALUES :GC, :GS, :GN;
  EXECUTE PROCEDURE P_DECIMALE_IN_TESTO :GC, :GS, :GN, :PP RETURNING_VALUES :TOTALE;
  SUSPEND;
END^
SET TERM ; ^
COMMIT;

-- The lines of flag 2 whose value this changes are posted again: those without a price with VAT
-- (which the 1.0.18 script had valued at 0), listed here in the log, and those whose price with
-- VAT carries more decimals than the price precision.
SELECT V.ID_DOCUMENTO, V.ID AS ID_VOCE, V.ID_ARTICOLO, V.PREZZO, V.PREZZO_IVATO
  FROM VOCI_DOCUMENTO V
 WHERE V.SCONTA_IVA = 2
   AND COALESCE(CASE WHEN TRIM(V.PREZZO_IVATO) SIMILAR TO '[-+]?([0-9]{1,12}(.[0-9]{0,6})?|.[0-9]{1,6})'
                     THEN CAST(TRIM(V.PREZZO_IVATO) AS NUMERIC(18,6)) END, 0) = 0
 ORDER BY V.ID_DOCUMENTO, V.ID;

SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE ID_VOCE INTEGER;
DECLARE VARIABLE PP INTEGER;
BEGIN
  EXECUTE PROCEDURE P_CONFIGURAZIONE_INTERO 'precisione/prezzi' RETURNING_VALUES :PP;
  FOR SELECT V.ID FROM VOCI_DOCUMENTO V
       WHERE V.SCONTA_IVA = 2
         AND (COALESCE(CASE WHEN TRIM(V.PREZZO_IVATO) SIMILAR TO '[-+]?([0-9]{1,12}(.[0-9]{0,6})?|.[0-9]{1,6})'
                            THEN CAST(TRIM(V.PREZZO_IVATO) AS NUMERIC(18,6)) END, 0) = 0
           OR CASE WHEN TRIM(V.PREZZO_IVATO) SIMILAR TO '[-+]?([0-9]{1,12}(.[0-9]{0,6})?|.[0-9]{1,6})'
                   THEN CAST(TRIM(V.PREZZO_IVATO) AS NUMERIC(18,6)) END
              <> ROUND(CASE WHEN TRIM(V.PREZZO_IVATO) SIMILAR TO '[-+]?([0-9]{1,12}(.[0-9]{0,6})?|.[0-9]{1,6})'
                            THEN CAST(TRIM(V.PREZZO_IVATO) AS NUMERIC(18,6)) END, :PP))
        INTO :ID_VOCE DO
    EXECUTE PROCEDURE P_MOVIMENTO_VOCE_DOCUMENTO :ID_VOCE;
END^
SET TERM ; ^
COMMIT;

-- @@FUEL (fuel prices and journal documents)

UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.19.0' WHERE ID = 1;
