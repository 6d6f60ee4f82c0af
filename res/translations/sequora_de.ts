<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Archive</name>
    <message>
        <source>Unexpected file format.</source>
        <translation>Unerwartetes Dateiformat.</translation>
    </message>
    <message>
        <source>Failed to open document.</source>
        <translation>Das Dokument konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>It holds more than any template can (%1 bytes).</source>
        <translation>Die Datei enthält mehr, als eine Vorlage fassen kann (%1 Byte).</translation>
    </message>
</context>
<context>
    <name>Batch</name>
    <message>
        <source>Preparing the background: band %1 of %2</source>
        <translation>Hintergrund wird vorbereitet: Streifen %1 von %2</translation>
    </message>
    <message>
        <source>Sheet %1 of %2</source>
        <translation>Blatt %1 von %2</translation>
    </message>
    <message>
        <source>Use --allow-duplicates to print it all the same.</source>
        <translation>Mit --allow-duplicates wird der Auftrag trotzdem gedruckt.</translation>
    </message>
    <message>
        <source>standard output</source>
        <translation>Standardausgabe</translation>
    </message>
    <message>
        <source>The listing could not be written.</source>
        <translation>Die Auflistung konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; is not available.</source>
        <translation>Der Drucker „%1“ ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>No printer is available. Use --export-pdf to print into a PDF file.</source>
        <translation>Es ist kein Drucker verfügbar. Mit --export-pdf wird in eine PDF-Datei gedruckt.</translation>
    </message>
    <message>
        <source>Not enough memory to read %1.</source>
        <translation>Nicht genug Arbeitsspeicher, um %1 zu lesen.</translation>
    </message>
    <message>
        <source>--continue needs the number register, and this job has none (--register none or SEQUORA_REGISTER=none).</source>
        <translation>--continue braucht das Nummernregister, und dieser Auftrag hat keines (--register none oder SEQUORA_REGISTER=none).</translation>
    </message>
    <message>
        <source>Use --reprint to print them again, or --continue to start after them (at %1).</source>
        <translation>Mit --reprint werden sie erneut gedruckt, mit --continue beginnt der Auftrag nach ihnen (bei %1).</translation>
    </message>
    <message>
        <source>The output could not be written.</source>
        <translation>Die Ausgabe konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>There is no number register to ask (--register none or SEQUORA_REGISTER=none).</source>
        <translation>Es gibt kein Nummernregister, das gefragt werden kann (--register none oder SEQUORA_REGISTER=none).</translation>
    </message>
    <message>
        <source>The number register %1 cannot be used: %2</source>
        <translation>Das Nummernregister %1 kann nicht verwendet werden: %2</translation>
    </message>
    <message numerus="yes">
        <source>The register is as the program wrote it: %n record(s).</source>
        <translation>
            <numerusform>Das Register ist so, wie das Programm es schrieb: %n Eintrag.</numerusform>
            <numerusform>Das Register ist so, wie das Programm es schrieb: %n Einträge.</numerusform>
        </translation>
    </message>
    <message>
        <source>The register was changed behind the program&apos;s back. %1</source>
        <translation>Das Register wurde am Programm vorbei geändert. %1</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <source>%1 was damaged and has been repaired.</source>
        <translation>%1 war beschädigt und wurde repariert.</translation>
    </message>
    <message>
        <source>Use --force-signed to number them all the same.</source>
        <translation>Mit --force-signed werden sie trotzdem nummeriert.</translation>
    </message>
    <message>
        <source>The number register could not record the job&apos;s end now (%1); it is kept and written the next time.</source>
        <translation>Das Nummernregister konnte das Ende des Auftrags jetzt nicht festhalten (%1); es wird aufbewahrt und beim nächsten Mal geschrieben.</translation>
    </message>
    <message>
        <source>--count: the job prints one number for each row of its data file; --rows prints part of them.</source>
        <translation>--count: Der Auftrag druckt eine Nummer für jede Zeile seiner Datendatei; --rows druckt einen Teil davon.</translation>
    </message>
    <message>
        <source>--reprint needs the number register, and this job has none (--register none or SEQUORA_REGISTER=none).</source>
        <translation>--reprint braucht das Nummernregister, und dieser Auftrag hat keines (--register none oder SEQUORA_REGISTER=none).</translation>
    </message>
    <message>
        <source>Use --continue to start after them (at %1).</source>
        <translation>Mit --continue beginnt der Auftrag nach ihnen (bei %1).</translation>
    </message>
    <message>
        <source>The number register could not be written: %1</source>
        <translation>Das Nummernregister konnte nicht beschrieben werden: %1</translation>
    </message>
</context>
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About Sequora Pro</source>
        <translation>Über Sequora Pro</translation>
    </message>
    <message>
        <source>Sequora Pro</source>
        <translation>Sequora Pro</translation>
    </message>
    <message>
        <source>Corvane Software
12 Quay Street, Harbourside
Telephone +1 555 0100, Fax +1 555 0199</source>
        <translation>Corvane Software
12 Quay Street, Harbourside
Telefon +1 555 0100, Fax +1 555 0199</translation>
    </message>
    <message>
        <source>%1
Product Version: %2
File Version: %3
</source>
        <translation>%1
Produktversion: %2
Dateiversion: %3
</translation>
    </message>
</context>
<context>
    <name>CDlgArrangeTickets</name>
    <message>
        <source>Arrange Tickets</source>
        <translation>Tickets anordnen</translation>
    </message>
    <message>
        <source>Across each s&amp;heet</source>
        <translation>Fortlaufend auf jedem &amp;Blatt</translation>
    </message>
    <message>
        <source>Cut and &amp;stack</source>
        <translation>&amp;Schneiden und Stapeln</translation>
    </message>
    <message>
        <source>Cut &amp;marks</source>
        <translation>Schnitt&amp;marken</translation>
    </message>
    <message>
        <source>Repeat the &amp;background on every ticket</source>
        <translation>&amp;Hintergrund auf jedem Ticket wiederholen</translation>
    </message>
    <message>
        <source>For the artwork of one ticket: its PDF page at its own size on every ticket, from the page&apos;s top-left corner</source>
        <translation>Für die Gestaltung eines einzelnen Tickets: die PDF-Seite in ihrer eigenen Größe auf jedem Ticket, ab der linken oberen Ecke der Seite</translation>
    </message>
    <message>
        <source>&amp;Rows:</source>
        <translation>&amp;Zeilen:</translation>
    </message>
    <message>
        <source>&amp;Columns:</source>
        <translation>S&amp;palten:</translation>
    </message>
    <message>
        <source>&amp;Across:</source>
        <translation>Abstand &amp;waagerecht:</translation>
    </message>
    <message>
        <source>&amp;Down:</source>
        <translation>Abstand s&amp;enkrecht:</translation>
    </message>
    <message>
        <source>&amp;Tickets:</source>
        <translation>Anzahl &amp;Tickets:</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Warnung: %1</translation>
    </message>
    <message>
        <source>1 sheet of %1 tickets.</source>
        <translation>1 Blatt mit %1 Tickets.</translation>
    </message>
    <message>
        <source>%1 sheets of %2 tickets each.</source>
        <translation>%1 Blatt mit je %2 Tickets.</translation>
    </message>
    <message>
        <source>One ticket has 1 head.</source>
        <translation>Ein Ticket hat 1 Zähler.</translation>
    </message>
    <message>
        <source>One ticket has %1 heads, all with the ticket&apos;s number.</source>
        <translation>Ein Ticket hat %1 Zähler, alle mit der Nummer des Tickets.</translation>
    </message>
    <message>
        <source>blank</source>
        <translation>leer</translation>
    </message>
    <message>
        <source>Sheet 1: %1.</source>
        <translation>Blatt 1: %1.</translation>
    </message>
    <message>
        <source>pile %1: blank</source>
        <translation>Stapel %1: leer</translation>
    </message>
    <message>
        <source>pile %1: %2</source>
        <translation>Stapel %1: %2</translation>
    </message>
    <message>
        <source>After cutting, %1.</source>
        <translation>Nach dem Schneiden: %1.</translation>
    </message>
    <message>
        <source>Last number: %1.</source>
        <translation>Letzte Nummer: %1.</translation>
    </message>
    <message>
        <source>The distances between tickets must be more than 0.</source>
        <translation>Die Abstände zwischen den Tickets müssen größer als 0 sein.</translation>
    </message>
</context>
<context>
    <name>CDlgCustomFont</name>
    <message>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Effekte</translation>
    </message>
    <message>
        <source>Stri&amp;keout</source>
        <translation>&amp;Durchgestrichen</translation>
    </message>
    <message>
        <source>&amp;Underline</source>
        <translation>&amp;Unterstrichen</translation>
    </message>
    <message>
        <source>&amp;Color</source>
        <translation>&amp;Farbe</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>Beispiel</translation>
    </message>
    <message>
        <source>&amp;Font:</source>
        <translation>&amp;Schriftart:</translation>
    </message>
    <message>
        <source>Font st&amp;yle:</source>
        <translation>Schriftsc&amp;hnitt:</translation>
    </message>
    <message>
        <source>&amp;Size:</source>
        <translation>&amp;Größe:</translation>
    </message>
    <message>
        <source>Sc&amp;ript:</source>
        <translation>S&amp;kript:</translation>
    </message>
    <message>
        <source>%1 is not on this computer; %2 takes its place. The heads keep %1 unless another font is chosen.</source>
        <translation>%1 ist auf diesem Computer nicht vorhanden; an ihrer Stelle wird %2 verwendet. Die Zähler behalten %1, solange keine andere Schrift gewählt wird.</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>There is no font with that name.
Choose a font from the list.</source>
        <translation>Es gibt keine Schriftart mit diesem Namen.
Wählen Sie eine Schriftart aus der Liste.</translation>
    </message>
    <message>
        <source>This font has no style of that name.
Choose a style from the list.</source>
        <translation>Diese Schriftart hat keinen Schnitt mit diesem Namen.
Wählen Sie einen Schnitt aus der Liste.</translation>
    </message>
    <message>
        <source>The size must be a whole number of points from 1 to %1.</source>
        <translation>Die Größe muss eine ganze Zahl von 1 bis %1 Punkt sein.</translation>
    </message>
    <message>
        <source>Ink</source>
        <translation>Druckfarbe</translation>
    </message>
    <message>
        <source>CMYK</source>
        <translation>CMYK</translation>
    </message>
    <message>
        <source>Spot color</source>
        <translation>Sonderfarbe</translation>
    </message>
    <message>
        <source>100 % B&amp;lack</source>
        <translation>100 % Schwar&amp;z</translation>
    </message>
    <message>
        <source>Numbering re&amp;d</source>
        <translation>Numm&amp;erierrot</translation>
    </message>
    <message>
        <source>&amp;Ink:</source>
        <translation>Druckfa&amp;rbe:</translation>
    </message>
    <message>
        <source>Cy&amp;an:</source>
        <translation>&amp;Cyan:</translation>
    </message>
    <message>
        <source>&amp;Magenta:</source>
        <translation>&amp;Magenta:</translation>
    </message>
    <message>
        <source>Y&amp;ellow:</source>
        <translation>Ge&amp;lb:</translation>
    </message>
    <message>
        <source>&amp;Black:</source>
        <translation>Sch&amp;warz:</translation>
    </message>
    <message>
        <source>Spot &amp;name:</source>
        <translation>&amp;Name der Sonderfarbe:</translation>
    </message>
    <message>
        <source>O&amp;verprint</source>
        <translation>Ü&amp;berdrucken</translation>
    </message>
    <message>
        <source>The ink prints over what lies under it, so that a slight shift of the plates leaves no white edge. On by default for spot colors and for black alone.</source>
        <translation>Die Druckfarbe wird über das Darunterliegende gedruckt, damit ein leichter Versatz der Druckplatten keinen weißen Rand lässt. Voreingestellt für Sonderfarben und für reines Schwarz.</translation>
    </message>
    <message>
        <source>Each share of the CMYK mix is a percentage from 0 to 100.</source>
        <translation>Jeder Anteil der CMYK-Mischung ist ein Prozentwert von 0 bis 100.</translation>
    </message>
    <message>
        <source>A spot color needs a name: the name of its ink, as the print shop knows it.</source>
        <translation>Eine Sonderfarbe braucht einen Namen: den Namen ihrer Druckfarbe, wie die Druckerei sie kennt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot name a spot color: in a PDF file it stands for every plate or for none.</source>
        <translation>„%1“ kann keine Sonderfarbe benennen: In einer PDF-Datei steht dieser Name für alle Druckplatten oder für keine.</translation>
    </message>
</context>
<context>
    <name>CDlgDataFile</name>
    <message>
        <source>Data File</source>
        <translation>Datendatei</translation>
    </message>
    <message>
        <source>A CSV or TSV file, or an .xlsx or .ods workbook; Enter shows it</source>
        <translation>Eine CSV- oder TSV-Datei oder eine .xlsx- oder .ods-Arbeitsmappe; die Eingabetaste zeigt sie</translation>
    </message>
    <message>
        <source>&amp;File:</source>
        <translation>&amp;Datei:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Choose the data file</source>
        <translation>Die Datendatei wählen</translation>
    </message>
    <message>
        <source>The sheet of a workbook whose rows go with the numbers</source>
        <translation>Das Tabellenblatt einer Arbeitsmappe, dessen Zeilen zu den Nummern gehören</translation>
    </message>
    <message>
        <source>&amp;Sheet:</source>
        <translation>&amp;Tabellenblatt:</translation>
    </message>
    <message>
        <source>&amp;Columns and first rows (row 1 goes with the first number):</source>
        <translation>&amp;Spalten und erste Zeilen (Zeile 1 gehört zur ersten Nummer):</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Print the numbers without a data file</source>
        <translation>Die Nummern ohne Datendatei drucken</translation>
    </message>
    <message>
        <source>Choose a CSV or TSV file or a workbook: each of its rows goes with one number.</source>
        <translation>Wählen Sie eine CSV- oder TSV-Datei oder eine Arbeitsmappe: Jede ihrer Zeilen gehört zu einer Nummer.</translation>
    </message>
    <message>
        <source>Data files (*.csv *.tsv *.txt *.xlsx *.ods);;All files (*)</source>
        <translation>Datendateien (*.csv *.tsv *.txt *.xlsx *.ods);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>it is no data file this program reads</source>
        <translation>sie ist keine Datendatei, die dieses Programm liest</translation>
    </message>
    <message>
        <source>%1 has no rows under its column names.</source>
        <translation>%1 hat keine Zeilen unter den Spaltennamen.</translation>
    </message>
    <message>
        <source>1 row</source>
        <translation>1 Zeile</translation>
    </message>
    <message>
        <source>%1 rows</source>
        <translation>%1 Zeilen</translation>
    </message>
    <message>
        <source>1 column</source>
        <translation>1 Spalte</translation>
    </message>
    <message>
        <source>%1 columns</source>
        <translation>%1 Spalten</translation>
    </message>
    <message>
        <source>%1 file: %2, %3. The job prints one number for each row.</source>
        <translation>%1-Datei: %2, %3. Der Auftrag druckt eine Nummer je Zeile.</translation>
    </message>
</context>
<context>
    <name>CDlgExportPdf</name>
    <message>
        <source>Export PDF</source>
        <translation>PDF exportieren</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Choose the file</source>
        <translation>Datei wählen</translation>
    </message>
    <message>
        <source>&amp;File:</source>
        <translation>&amp;Datei:</translation>
    </message>
    <message>
        <source>PDF/&amp;X-4 for a press</source>
        <translation>PDF/&amp;X-4 für die Druckerei</translation>
    </message>
    <message>
        <source>Output profile</source>
        <translation>Ausgabeprofil</translation>
    </message>
    <message>
        <source>&amp;Profile...</source>
        <translation>&amp;Profil...</translation>
    </message>
    <message>
        <source>&amp;Bleed:</source>
        <translation>Be&amp;schnitt:</translation>
    </message>
    <message>
        <source>Bleed</source>
        <translation>Beschnitt</translation>
    </message>
    <message>
        <source> in</source>
        <translation> Zoll</translation>
    </message>
    <message>
        <source> mm</source>
        <translation> mm</translation>
    </message>
    <message>
        <source>Crop and registration &amp;marks</source>
        <translation>Schnitt- und Passer&amp;marken</translation>
    </message>
    <message>
        <source>Output profile:</source>
        <translation>Ausgabeprofil:</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>As in the P&amp;DF</source>
        <translation>&amp;Wie im PDF</translation>
    </message>
    <message>
        <source>As an &amp;image</source>
        <translation>Als &amp;Bild</translation>
    </message>
    <message>
        <source>&amp;Not printed (pre-printed stock)</source>
        <translation>Nicht drucken (&amp;vorgedrucktes Papier)</translation>
    </message>
    <message>
        <source>all; or for example 37-40,88</source>
        <translation>alle; oder zum Beispiel 37-40,88</translation>
    </message>
    <message>
        <source>Only &amp;sheets:</source>
        <translation>Nur B&amp;lätter:</translation>
    </message>
    <message>
        <source>In pa&amp;rts of</source>
        <translation>In &amp;Teilen zu je</translation>
    </message>
    <message>
        <source>Sheets a part</source>
        <translation>Blatt je Teil</translation>
    </message>
    <message>
        <source>sheets, a file each</source>
        <translation>Blatt, je eine Datei</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>&amp;Exportieren</translation>
    </message>
    <message>
        <source>The profile %1 cannot be used (%2); the default is used.</source>
        <translation>Das Profil %1 kann nicht verwendet werden (%2); das Standardprofil wird verwendet.</translation>
    </message>
    <message>
        <source>Choose the file to export to.</source>
        <translation>Wählen Sie die Datei, in die exportiert wird.</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>Den Ordner %1 gibt es nicht.</translation>
    </message>
    <message>
        <source>%1 is a folder.</source>
        <translation>%1 ist ein Ordner.</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existiert bereits.
Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <source>%1 and %2 more of the job&apos;s files already exist.
Do you want to replace them?</source>
        <translation>%1 und %2 weitere Dateien des Auftrags existieren bereits.
Möchten Sie sie ersetzen?</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>Output Profile</source>
        <translation>Ausgabeprofil</translation>
    </message>
    <message>
        <source>ICC profiles (*.icc *.icm);;All files (*)</source>
        <translation>ICC-Profile (*.icc *.icm);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>%1 cannot be the output profile: %2</source>
        <translation>%1 kann nicht das Ausgabeprofil sein: %2</translation>
    </message>
    <message>
        <source>Print-ready</source>
        <translation>Druckfertig</translation>
    </message>
</context>
<context>
    <name>CDlgFindNumber</name>
    <message>
        <source>Find Number</source>
        <translation>Nummer suchen</translation>
    </message>
    <message>
        <source>&amp;Number:</source>
        <translation>&amp;Nummer:</translation>
    </message>
    <message>
        <source>Show in &amp;Preview</source>
        <translation>In der &amp;Vorschau zeigen</translation>
    </message>
    <message>
        <source>The number as it is printed, such as %1</source>
        <translation>Die Nummer, wie sie gedruckt ist, etwa %1</translation>
    </message>
    <message>
        <source>Type a number as it is printed to see which sheets print it.</source>
        <translation>Geben Sie eine Nummer ein, wie sie gedruckt ist, um zu sehen, auf welchen Blättern sie steht.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no number as the heads print them, such as %2.</source>
        <translation>„%1“ ist keine Nummer, wie die Zähler sie drucken, etwa %2.</translation>
    </message>
    <message>
        <source>The job does not print %1.</source>
        <translation>Der Auftrag druckt %1 nicht.</translation>
    </message>
    <message>
        <source>The check digit should be %1: the job prints %2.</source>
        <translation>Die Prüfziffer müsste %1 sein: Der Auftrag druckt %2.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>… and in %1 more places.</source>
        <translation>… und an %1 weiteren Stellen.</translation>
    </message>
    <message>
        <source>Numbers</source>
        <translation>Nummern</translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation>Spalte %1</translation>
    </message>
    <message>
        <source>Find a number as printed, or the rows that hold a value</source>
        <translation>Eine Nummer suchen, wie sie gedruckt ist, oder die Zeilen, die einen Wert enthalten</translation>
    </message>
    <message>
        <source>&amp;Look in:</source>
        <translation>Suchen &amp;in:</translation>
    </message>
    <message>
        <source>&amp;Value:</source>
        <translation>&amp;Wert:</translation>
    </message>
    <message>
        <source>Type a value of the column to see which sheets print its rows.</source>
        <translation>Geben Sie einen Wert der Spalte ein, um zu sehen, auf welchen Blättern ihre Zeilen stehen.</translation>
    </message>
    <message>
        <source>The data file cannot be read: %1</source>
        <translation>Die Datendatei kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Data row %1: %2: %3</source>
        <translation>Datenzeile %1: %2: %3</translation>
    </message>
    <message>
        <source>No row holds &quot;%1&quot; in %2.</source>
        <translation>Keine Zeile enthält „%1“ in %2.</translation>
    </message>
    <message>
        <source>The rows that hold &quot;%1&quot; are not in the job.</source>
        <translation>Die Zeilen, die „%1“ enthalten, gehören nicht zum Auftrag.</translation>
    </message>
    <message>
        <source>1 more row holds it, outside the job.</source>
        <translation>1 weitere Zeile enthält ihn, außerhalb des Auftrags.</translation>
    </message>
    <message>
        <source>%1 more rows hold it, outside the job.</source>
        <translation>%1 weitere Zeilen enthalten ihn, außerhalb des Auftrags.</translation>
    </message>
</context>
<context>
    <name>CDlgImportPDF</name>
    <message>
        <source>Import PDF</source>
        <translation>PDF importieren</translation>
    </message>
    <message>
        <source>Page Selection</source>
        <translation>Seitenauswahl</translation>
    </message>
    <message>
        <source>Please choose the page from the PDF file to import.</source>
        <translation>Bitte wählen Sie die Seite der PDF-Datei, die importiert werden soll.</translation>
    </message>
    <message>
        <source>&amp;Page:</source>
        <translation>&amp;Seite:</translation>
    </message>
    <message>
        <source>of %1</source>
        <translation>von %1</translation>
    </message>
    <message>
        <source>Page Size (W x H)</source>
        <translation>Seitengröße (B x H)</translation>
    </message>
    <message>
        <source>&amp;Clear project settings and use the page size of the selected page.</source>
        <translation>Projekteinstellungen &amp;verwerfen und die Seitengröße der gewählten Seite verwenden.</translation>
    </message>
    <message>
        <source>&amp;Use page size of current the project and resize the selected page.
(Not recommended)</source>
        <translation>Seitengröße des aktuellen Projekts &amp;beibehalten und die gewählte Seite anpassen.
(Nicht empfohlen)</translation>
    </message>
    <message>
        <source>The selected page size (%1 x %2) does not match the current project page settings (%3 x %4) or orientation. Please choose an option to continue or click Cancel.</source>
        <translation>Die Größe der gewählten Seite (%1 x %2) passt nicht zu den Seiteneinstellungen (%3 x %4) oder zur Seitenausrichtung des aktuellen Projekts. Bitte wählen Sie eine Option, um fortzufahren, oder klicken Sie auf „Abbrechen“.</translation>
    </message>
    <message>
        <source>Enter a number between %1 and %2.</source>
        <translation>Geben Sie eine Zahl zwischen %1 und %2 ein.</translation>
    </message>
</context>
<context>
    <name>CDlgNewTemplate</name>
    <message>
        <source>New Template</source>
        <translation>Neue Vorlage</translation>
    </message>
    <message>
        <source>Choose paper size</source>
        <translation>Papierformat wählen</translation>
    </message>
    <message>
        <source>&amp;Standard:</source>
        <translation>&amp;Standard:</translation>
    </message>
    <message>
        <source>&amp;Custom:</source>
        <translation>&amp;Benutzerdefiniert:</translation>
    </message>
    <message>
        <source>From &amp;PDF:</source>
        <translation>Aus &amp;PDF:</translation>
    </message>
    <message>
        <source>&amp;Printer:</source>
        <translation>&amp;Drucker:</translation>
    </message>
    <message>
        <source>Wi&amp;dth</source>
        <translation>B&amp;reite</translation>
    </message>
    <message>
        <source>H&amp;eight</source>
        <translation>&amp;Höhe</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Seitenausrichtung</translation>
    </message>
    <message>
        <source>P&amp;ortrait</source>
        <translation>Hoch&amp;format</translation>
    </message>
    <message>
        <source>L&amp;andscape</source>
        <translation>&amp;Querformat</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>PDF Files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>Enter a number.</source>
        <translation>Geben Sie eine Zahl ein.</translation>
    </message>
    <message>
        <source>Enter a number between %1 and %2.</source>
        <translation>Geben Sie eine Zahl zwischen %1 und %2 ein.</translation>
    </message>
    <message>
        <source>The PDF file specified is not a valid PDF pathname.

%1</source>
        <translation>Die angegebene PDF-Datei ist kein gültiger PDF-Pfad.

%1</translation>
    </message>
    <message>
        <source>Print to PDF file</source>
        <translation>In PDF-Datei drucken</translation>
    </message>
</context>
<context>
    <name>CDlgNumberPdf</name>
    <message>
        <source>Number PDF Files</source>
        <translation>PDF-Dateien nummerieren</translation>
    </message>
    <message>
        <source>&amp;Files, numbered in this order:</source>
        <translation>&amp;Dateien, in dieser Reihenfolge nummeriert:</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>&amp;Hinzufügen...</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>Nach &amp;oben</translation>
    </message>
    <message>
        <source>Move &amp;Down</source>
        <translation>Nach &amp;unten</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>Each file into the f&amp;older:</source>
        <translation>Jede Datei in den Ord&amp;ner:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Choose the output folder</source>
        <translation>Den Ausgabeordner wählen</translation>
    </message>
    <message>
        <source>Na&amp;mes:</source>
        <translation>Na&amp;men:</translation>
    </message>
    <message>
        <source>as the input, or e.g. {file}_{first}-{last}.pdf</source>
        <translation>wie die Eingabe, oder z. B. {file}_{first}-{last}.pdf</translation>
    </message>
    <message>
        <source>All pages into one f&amp;ile:</source>
        <translation>Alle Seiten in eine Dat&amp;ei:</translation>
    </message>
    <message>
        <source>Choose the combined file</source>
        <translation>Die gemeinsame Datei wählen</translation>
    </message>
    <message>
        <source>On from file to file</source>
        <translation>Von Datei zu Datei weiter</translation>
    </message>
    <message>
        <source>From the start in each file</source>
        <translation>In jeder Datei von vorn</translation>
    </message>
    <message>
        <source>One number per file</source>
        <translation>Eine Nummer je Datei</translation>
    </message>
    <message>
        <source>Top left</source>
        <translation>Oben links</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Top right</source>
        <translation>Oben rechts</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Bottom left</source>
        <translation>Unten links</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>Bottom right</source>
        <translation>Unten rechts</translation>
    </message>
    <message>
        <source>Over the page&apos;s content</source>
        <translation>Über dem Inhalt der Seite</translation>
    </message>
    <message>
        <source>Under the page&apos;s content</source>
        <translation>Unter dem Inhalt der Seite</translation>
    </message>
    <message>
        <source>Num&amp;bering:</source>
        <translation>Num&amp;merierung:</translation>
    </message>
    <message>
        <source>&amp;Place from the page&apos;s:</source>
        <translation>&amp;Platziert ab der Seite:</translation>
    </message>
    <message>
        <source>&amp;Stamp:</source>
        <translation>&amp;Stempel:</translation>
    </message>
    <message>
        <source>The heads stand where the template puts them, measured from that corner or edge of each page as it is shown. {page}, {pages} and {file} in a head&apos;s text are the page, the file&apos;s pages and its name.</source>
        <translation>Die Zähler stehen, wo die Vorlage sie hinsetzt, gemessen von dieser Ecke oder Kante jeder Seite, wie sie angezeigt wird. {page}, {pages} und {file} im Text eines Zählers sind die Seite, die Seitenzahl der Datei und ihr Name.</translation>
    </message>
    <message>
        <source>&amp;Number</source>
        <translation>Nummer&amp;ieren</translation>
    </message>
    <message>
        <source>Add PDF Files</source>
        <translation>PDF-Dateien hinzufügen</translation>
    </message>
    <message>
        <source>PDF files (*.pdf);;All files (*)</source>
        <translation>PDF-Dateien (*.pdf);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Output Folder</source>
        <translation>Ausgabeordner</translation>
    </message>
    <message>
        <source>Combined File</source>
        <translation>Gemeinsame Datei</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>Numbering page %1 of %2.</source>
        <translation>Seite %1 von %2 wird nummeriert.</translation>
    </message>
    <message>
        <source>Number them all the same? Their signatures will no longer be valid.</source>
        <translation>Trotzdem nummerieren? Ihre Signaturen sind danach nicht mehr gültig.</translation>
    </message>
    <message>
        <source>Number &amp;Anyway</source>
        <translation>&amp;Trotzdem nummerieren</translation>
    </message>
    <message>
        <source>One page numbered.</source>
        <translation>Eine Seite nummeriert.</translation>
    </message>
    <message>
        <source>%1 pages numbered.</source>
        <translation>%1 Seiten nummeriert.</translation>
    </message>
    <message>
        <source>%1 was damaged and has been repaired.</source>
        <translation>%1 war beschädigt und wurde repariert.</translation>
    </message>
    <message>
        <source>The number register could not record the job&apos;s end now (%1); it is kept and written the next time.</source>
        <translation>Das Nummernregister konnte das Ende des Auftrags jetzt nicht festhalten (%1); es wird aufbewahrt und beim nächsten Mal geschrieben.</translation>
    </message>
</context>
<context>
    <name>CDlgProgress</name>
    <message>
        <source>Preparing the template for printing. Please Wait.</source>
        <translation>Die Vorlage wird für den Druck vorbereitet. Bitte warten.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Printing sheet %1 of %2.</source>
        <translation>Blatt %1 von %2 wird gedruckt.</translation>
    </message>
    <message>
        <source>Are you sure you want to cancel the print job?</source>
        <translation>Möchten Sie den Druckauftrag wirklich abbrechen?</translation>
    </message>
</context>
<context>
    <name>CDlgRegister</name>
    <message>
        <source>Print History</source>
        <translation>Druckprotokoll</translation>
    </message>
    <message>
        <source>CSV Files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>JSON Files (*.json)</source>
        <translation>JSON-Dateien (*.json)</translation>
    </message>
    <message>
        <source>Export Register</source>
        <translation>Register exportieren</translation>
    </message>
    <message>
        <source>&amp;Series:</source>
        <translation>&amp;Serie:</translation>
    </message>
    <message>
        <source>Re&amp;name...</source>
        <translation>U&amp;mbenennen...</translation>
    </message>
    <message>
        <source>Rename the series shown</source>
        <translation>Die angezeigte Serie umbenennen</translation>
    </message>
    <message>
        <source>&amp;Use for This Template</source>
        <translation>Für diese Vorlage &amp;verwenden</translation>
    </message>
    <message>
        <source>The template goes on with the series shown: its numbers and jobs</source>
        <translation>Die Vorlage setzt die angezeigte Serie fort: ihre Nummern und Aufträge</translation>
    </message>
    <message>
        <source>Re&amp;gister...</source>
        <translation>Re&amp;gister...</translation>
    </message>
    <message>
        <source>Where the register is kept: this computer, a file or a database server</source>
        <translation>Wo das Register geführt wird: dieser Computer, eine Datei oder ein Datenbankserver</translation>
    </message>
    <message>
        <source>Numbers</source>
        <translation>Nummern</translation>
    </message>
    <message>
        <source>&amp;Jobs, newest first:</source>
        <translation>&amp;Aufträge, neueste zuerst:</translation>
    </message>
    <message>
        <source>&amp;Reprint</source>
        <translation>&amp;Nachdruck</translation>
    </message>
    <message>
        <source>Print the chosen job&apos;s sheets again, recorded as its reprint</source>
        <translation>Die Blätter des gewählten Auftrags erneut drucken, als sein Nachdruck verzeichnet</translation>
    </message>
    <message>
        <source>&amp;Void...</source>
        <translation>&amp;Ungültig...</translation>
    </message>
    <message>
        <source>Void spoilt numbers, with the reason</source>
        <translation>Verdorbene Nummern für ungültig erklären, mit Begründung</translation>
    </message>
    <message>
        <source>Ga&amp;ps...</source>
        <translation>&amp;Lücken...</translation>
    </message>
    <message>
        <source>Every number of the series not issued, and why</source>
        <translation>Jede nicht ausgegebene Nummer der Serie, und warum</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Exportieren...</translation>
    </message>
    <message>
        <source>Write the series&apos; records to a CSV or JSON file</source>
        <translation>Die Einträge der Serie in eine CSV- oder JSON-Datei schreiben</translation>
    </message>
    <message>
        <source>&amp;Continue Numbering</source>
        <translation>Nummerierung &amp;fortsetzen</translation>
    </message>
    <message>
        <source>Set Start Number to the number after the highest issued or reserved</source>
        <translation>Die Startnummer auf die Nummer nach der höchsten ausgegebenen oder reservierten setzen</translation>
    </message>
    <message>
        <source>void: %1</source>
        <translation>ungültig: %1</translation>
    </message>
    <message>
        <source>no job took them</source>
        <translation>kein Auftrag hat sie genommen</translation>
    </message>
    <message>
        <source>released: job %1 did not send them</source>
        <translation>freigegeben: Auftrag %1 hat sie nicht gesendet</translation>
    </message>
    <message>
        <source>job %1 is unfinished: they may be on paper</source>
        <translation>Auftrag %1 ist unvollendet: sie sind vielleicht gedruckt</translation>
    </message>
    <message>
        <source>The register cannot be read or written: %1</source>
        <translation>Das Register kann nicht gelesen oder geschrieben werden: %1</translation>
    </message>
    <message>
        <source>Register: %1</source>
        <translation>Register: %1</translation>
    </message>
    <message>
        <source>no register is used (SEQUORA_REGISTER is &quot;none&quot;): nothing is recorded.</source>
        <translation>es wird kein Register verwendet (SEQUORA_REGISTER ist „none“): nichts wird verzeichnet.</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>%1 (this template&apos;s)</source>
        <translation>%1 (die dieser Vorlage)</translation>
    </message>
    <message>
        <source>%1 (this template&apos;s; nothing printed yet)</source>
        <translation>%1 (die dieser Vorlage; noch nichts gedruckt)</translation>
    </message>
    <message>
        <source>The register cannot be read: %1</source>
        <translation>Das Register kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The template&apos;s numbering has changed since job %1: its sheets %2 no longer print the job&apos;s numbers (%3). Set the numbering back to reprint it.</source>
        <translation>Die Nummerierung der Vorlage hat sich seit Auftrag %1 geändert: seine Blätter %2 drucken nicht mehr die Nummern des Auftrags (%3). Stellen Sie die Nummerierung zurück, um ihn nachzudrucken.</translation>
    </message>
    <message>
        <source>The series has no gaps: every number from its lowest to its highest was issued.</source>
        <translation>Die Serie hat keine Lücken: jede Nummer von der niedrigsten bis zur höchsten wurde ausgegeben.</translation>
    </message>
    <message>
        <source>Gaps of %1</source>
        <translation>Lücken von %1</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>Why</source>
        <translation>Warum</translation>
    </message>
    <message>
        <source>&amp;Numbers not issued:</source>
        <translation>&amp;Nicht ausgegebene Nummern:</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>The register could not be exported to %1.
%2</source>
        <translation>Das Register konnte nicht nach %1 exportiert werden.
%2</translation>
    </message>
    <message>
        <source>The series has issued no numbers yet.</source>
        <translation>Die Serie hat noch keine Nummern ausgegeben.</translation>
    </message>
    <message>
        <source>Rename Series</source>
        <translation>Serie umbenennen</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
</context>
<context>
    <name>CDlgRegisterLocation</name>
    <message>
        <source>Number Register</source>
        <translation>Nummernregister</translation>
    </message>
    <message>
        <source>Register File</source>
        <translation>Registerdatei</translation>
    </message>
    <message>
        <source>SQLite Databases (*.sqlite *.db);;All Files (*)</source>
        <translation>SQLite-Datenbanken (*.sqlite *.db);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Every job records the numbers it prints in the register, and no job prints a number the register holds as printed.</source>
        <translation>Jeder Auftrag verzeichnet die Nummern, die er druckt, im Register, und kein Auftrag druckt eine Nummer, die das Register als gedruckt führt.</translation>
    </message>
    <message>
        <source>&amp;This computer&apos;s register</source>
        <translation>Register &amp;dieses Computers</translation>
    </message>
    <message>
        <source>Another SQLite &amp;file:</source>
        <translation>Eine andere SQLite-&amp;Datei:</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Durchsuchen...</translation>
    </message>
    <message>
        <source>A &amp;PostgreSQL database shared by workstations:</source>
        <translation>Eine &amp;PostgreSQL-Datenbank für mehrere Arbeitsplätze:</translation>
    </message>
    <message>
        <source>Connection URI</source>
        <translation>Verbindungs-URI</translation>
    </message>
    <message>
        <source>Register file</source>
        <translation>Registerdatei</translation>
    </message>
    <message>
        <source>A password is not kept with the URI: give it in the password file of PostgreSQL (~/.pgpass, or the file PGPASSFILE names).</source>
        <translation>Ein Passwort wird nicht mit der URI gespeichert: geben Sie es in der Passwortdatei von PostgreSQL an (~/.pgpass oder die Datei, die PGPASSFILE nennt).</translation>
    </message>
    <message>
        <source>Give the register&apos;s file.</source>
        <translation>Geben Sie die Datei des Registers an.</translation>
    </message>
    <message>
        <source>Give the database&apos;s connection URI.</source>
        <translation>Geben Sie die Verbindungs-URI der Datenbank an.</translation>
    </message>
    <message>
        <source>A connection URI begins with postgresql:// (postgresql://server/database).</source>
        <translation>Eine Verbindungs-URI beginnt mit postgresql:// (postgresql://server/datenbank).</translation>
    </message>
    <message>
        <source>The password is taken out of the URI: it would be kept in the clear. Give it in the password file of PostgreSQL (~/.pgpass); the register is now tried without it.</source>
        <translation>Das Passwort wird aus der URI entfernt: es würde im Klartext gespeichert. Geben Sie es in der Passwortdatei von PostgreSQL an (~/.pgpass); das Register wird jetzt ohne es versucht.</translation>
    </message>
    <message>
        <source>%1

The register in use stays as it was.</source>
        <translation>%1

Das verwendete Register bleibt, wie es war.</translation>
    </message>
    <message>
        <source>SEQUORA_REGISTER is set (%1): it is used in place of this setting.</source>
        <translation>SEQUORA_REGISTER ist gesetzt (%1): es wird anstelle dieser Einstellung verwendet.</translation>
    </message>
</context>
<context>
    <name>CDlgSymbol</name>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Code 128</source>
        <translation>Code 128</translation>
    </message>
    <message>
        <source>QR Code</source>
        <translation>QR-Code</translation>
    </message>
    <message>
        <source>Data Matrix</source>
        <translation>Data Matrix</translation>
    </message>
    <message>
        <source>Code 39</source>
        <translation>Code 39</translation>
    </message>
    <message>
        <source>Interleaved 2 of 5</source>
        <translation>Interleaved 2 of 5</translation>
    </message>
    <message>
        <source>EAN-13</source>
        <translation>EAN-13</translation>
    </message>
    <message>
        <source>PDF417</source>
        <translation>PDF417</translation>
    </message>
    <message>
        <source>Barcode</source>
        <translation>Barcode</translation>
    </message>
    <message>
        <source>&amp;Kind:</source>
        <translation>&amp;Typ:</translation>
    </message>
    <message>
        <source>{label} is the head&apos;s whole label, {number} the number alone</source>
        <translation>{label} ist die ganze Beschriftung des Zählers, {number} nur die Nummer</translation>
    </message>
    <message>
        <source>&amp;Data:</source>
        <translation>&amp;Daten:</translation>
    </message>
    <message>
        <source>default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>The bar height of a barcode or the side of a 2D code, in inches</source>
        <translation>Die Balkenhöhe eines Barcodes oder die Seitenlänge eines 2D-Codes, in Zoll</translation>
    </message>
    <message>
        <source>The bar height of a barcode or the side of a 2D code, in millimetres</source>
        <translation>Die Balkenhöhe eines Barcodes oder die Seitenlänge eines 2D-Codes, in Millimetern</translation>
    </message>
    <message>
        <source>&amp;Size:</source>
        <translation>&amp;Größe:</translation>
    </message>
    <message>
        <source>&amp;Human-readable text</source>
        <translation>&amp;Klarschriftzeile</translation>
    </message>
    <message>
        <source>The size must be above 0 and at most 22 inches, or empty for the default.</source>
        <translation>Die Größe muss über 0 und höchstens 22 Zoll betragen oder für den Standardwert leer bleiben.</translation>
    </message>
    <message>
        <source>The size must be above 0 and at most 558.8 mm, or empty for the default.</source>
        <translation>Die Größe muss über 0 und höchstens 558.8 mm betragen oder für den Standardwert leer bleiben.</translation>
    </message>
    <message>
        <source>Code 128 takes up to 60 letters, digits and signs of Latin-1 (120 digits alone), e.g. %1.</source>
        <translation>Code 128 nimmt bis zu 60 Buchstaben, Ziffern und Zeichen aus Latin-1 (nur Ziffern: 120), z. B. %1.</translation>
    </message>
    <message>
        <source>Code 39 takes up to 85 letters, digits, blanks and - . $ / + %, e.g. %1.</source>
        <translation>Code 39 nimmt bis zu 85 Buchstaben, Ziffern, Leerzeichen und - . $ / + %, z. B. %1.</translation>
    </message>
    <message>
        <source>Interleaved 2 of 5 takes up to 90 digits, e.g. {number}.</source>
        <translation>Interleaved 2 of 5 nimmt bis zu 90 Ziffern, z. B. {number}.</translation>
    </message>
    <message>
        <source>EAN-13 takes 12 digits (its check digit is added), e.g. %1{number}.</source>
        <translation>EAN-13 nimmt 12 Ziffern (die Prüfziffer wird angefügt), z. B. %1{number}.</translation>
    </message>
    <message>
        <source>QR Code takes any text up to 2953 characters (7089 digits alone), e.g. %1.</source>
        <translation>QR-Code nimmt beliebigen Text bis zu 2953 Zeichen (nur Ziffern: 7089), z. B. %1.</translation>
    </message>
    <message>
        <source>Data Matrix takes any text up to 2335 characters (3116 digits alone), e.g. %1.</source>
        <translation>Data Matrix nimmt beliebigen Text bis zu 2335 Zeichen (nur Ziffern: 3116), z. B. %1.</translation>
    </message>
    <message>
        <source>PDF417 takes any text up to 1725 characters (2528 digits alone), e.g. %1.</source>
        <translation>PDF417 nimmt beliebigen Text bis zu 1725 Zeichen (nur Ziffern: 2528), z. B. %1.</translation>
    </message>
    <message>
        <source>For number %1 the data gives %2 characters.</source>
        <translation>Für die Nummer %1 ergeben die Daten %2 Zeichen.</translation>
    </message>
    <message>
        <source>For number %1 the data gives &quot;%2&quot;.</source>
        <translation>Für die Nummer %1 ergeben die Daten „%2“.</translation>
    </message>
    <message>
        <source>in</source>
        <translation>Zoll</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
</context>
<context>
    <name>CDlgVoidNumbers</name>
    <message>
        <source>Void Numbers</source>
        <translation>Nummern für ungültig erklären</translation>
    </message>
    <message>
        <source>Voided numbers are never printed again; the register keeps them with the reason, and the gaps report lists them.</source>
        <translation>Ungültige Nummern werden nie wieder gedruckt; das Register führt sie mit der Begründung, und der Lückenbericht listet sie auf.</translation>
    </message>
    <message>
        <source>Numbers and ranges, such as 1-10, 25, 40-45</source>
        <translation>Nummern und Bereiche, etwa 1-10, 25, 40-45</translation>
    </message>
    <message>
        <source>Required, such as: spoilt in a paper jam</source>
        <translation>Erforderlich, etwa: bei einem Papierstau verdorben</translation>
    </message>
    <message>
        <source>&amp;Numbers:</source>
        <translation>&amp;Nummern:</translation>
    </message>
    <message>
        <source>&amp;Reason:</source>
        <translation>&amp;Begründung:</translation>
    </message>
    <message>
        <source>&amp;Void</source>
        <translation>&amp;Ungültig</translation>
    </message>
</context>
<context>
    <name>CDocManager</name>
    <message>
        <source>Sequora Templates (*.sqt);;All Files (*)</source>
        <translation>Sequora-Vorlagen (*.sqt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>%1[*] - %2</source>
        <translation>%1[*] - %2</translation>
    </message>
    <message>
        <source>Importing a PDF might reset the project settings. Do you want to save the current project?</source>
        <translation>Der Import einer PDF-Datei kann die Projekteinstellungen zurücksetzen. Möchten Sie das aktuelle Projekt speichern?</translation>
    </message>
    <message>
        <source>Import PDF</source>
        <translation>PDF importieren</translation>
    </message>
    <message>
        <source>PDF Files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>%1 is a PDF file, not a template.

Make a new template with this PDF as its background?</source>
        <translation>%1 ist eine PDF-Datei, keine Vorlage.

Eine neue Vorlage mit dieser PDF-Datei als Hintergrund anlegen?</translation>
    </message>
    <message>
        <source>The template could not be saved as %1.
%2</source>
        <translation>Die Vorlage konnte nicht als %1 gespeichert werden.
%2</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>Änderungen an %1 speichern?</translation>
    </message>
    <message>
        <source>Not enough memory to open %1.</source>
        <translation>Nicht genug Arbeitsspeicher, um %1 zu öffnen.</translation>
    </message>
    <message>
        <source>Does the copy start a series of numbers of its own?</source>
        <translation>Beginnt die Kopie eine eigene Nummernserie?</translation>
    </message>
    <message>
        <source>Yes: the copy numbers on its own; the register keeps its jobs apart from those of %1.
No: the copy goes on with the series &quot;%2&quot; of %1; no number either of them printed is printed again.</source>
        <translation>Ja: die Kopie nummeriert für sich; das Register führt ihre Aufträge getrennt von denen von %1.
Nein: die Kopie setzt die Serie „%2“ von %1 fort; keine Nummer, die eine der beiden gedruckt hat, wird erneut gedruckt.</translation>
    </message>
</context>
<context>
    <name>CEditCtrlZoom</name>
    <message>
        <source>Please enter a zoom level between %1 and %2.</source>
        <translation>Bitte geben Sie eine Zoomstufe zwischen %1 und %2 ein.</translation>
    </message>
</context>
<context>
    <name>CLeftDialogBar</name>
    <message>
        <source>Numbering Settings</source>
        <translation>Nummerierung</translation>
    </message>
    <message>
        <source>&amp;Start Number:</source>
        <translation>&amp;Startnummer:</translation>
    </message>
    <message>
        <source>The Start Number value starts the numbering sequence and is the value for the master numbering head. The template editor will display this value for the master head when the numbering direction is set to ascending.</source>
        <translation>Die Startnummer beginnt die Nummernfolge und ist der Wert des Hauptzählers. Bei aufsteigender Nummerierung zeigt der Vorlageneditor diesen Wert für den Hauptzähler an.</translation>
    </message>
    <message>
        <source>Tota&amp;l Pages:</source>
        <translation>Seiten&amp;anzahl:</translation>
    </message>
    <message>
        <source>The Total Pages value is the number of unique pages in the print job. The total pages in the print job is the result of this value, Skip and Copies values. Use Print Preview to simulate the print job.</source>
        <translation>Die Seitenanzahl ist die Zahl der verschiedenen Seiten im Druckauftrag. Die Gesamtzahl der gedruckten Seiten ergibt sich aus diesem Wert und den Werten für Auslassen und Kopien. Mit der Druckvorschau lässt sich der Auftrag vorab ansehen.</translation>
    </message>
    <message>
        <source>Asce&amp;nding</source>
        <translation>Aufs&amp;teigend</translation>
    </message>
    <message>
        <source>The printed numbering sequence will increase from the Start Number to the final calculated value.</source>
        <translation>Die gedruckte Nummernfolge steigt von der Startnummer bis zum berechneten Endwert.</translation>
    </message>
    <message>
        <source>Descending</source>
        <translation>Absteigend</translation>
    </message>
    <message>
        <source>The printed numbering sequence will decrease from the final calculated number to the Start Number. The template editor will show the final calculated number in the sequence.</source>
        <translation>Die gedruckte Nummernfolge fällt vom berechneten Endwert bis zur Startnummer. Der Vorlageneditor zeigt den berechneten Endwert der Folge an.</translation>
    </message>
    <message>
        <source>S&amp;tep:</source>
        <translation>Schritt&amp;weite:</translation>
    </message>
    <message>
        <source>For every printed page each numbering head is incremented by the Step value.</source>
        <translation>Mit jeder gedruckten Seite wird jeder Zähler um die Schrittweite erhöht.</translation>
    </message>
    <message>
        <source>Co&amp;pies:</source>
        <translation>&amp;Kopien:</translation>
    </message>
    <message>
        <source>This value can be used for multi-part forms. Entering 3 for Copies will print 3 pages in succession with the same numbers.</source>
        <translation>Dieser Wert dient für mehrteilige Formularsätze. Mit 3 Kopien werden 3 Seiten nacheinander mit denselben Nummern gedruckt.</translation>
    </message>
    <message>
        <source>S&amp;kip:</source>
        <translation>Aus&amp;lassen:</translation>
    </message>
    <message>
        <source>The Skip value will cause the program to literally skip a page in the print job. Pages are skipped in succession so if 2 is entered for Skip, the program will print two pages then skip two pages and so on.</source>
        <translation>Mit diesem Wert lässt das Programm Seiten im Druckauftrag tatsächlich aus. Die Seiten werden der Reihe nach ausgelassen: Bei 2 druckt das Programm zwei Seiten, lässt zwei Seiten aus und so weiter.</translation>
    </message>
    <message>
        <source>Numbering &amp;Heads</source>
        <translation>Zä&amp;hler</translation>
    </message>
    <message>
        <source>The list of numbering heads for the template. Use the Add button (or Ctrl+D) to add a new head to the template. Multiple heads can be selected using the mouse. Settings can be applied to a single or multiple selection.</source>
        <translation>Die Liste der Zähler der Vorlage. Mit der Schaltfläche „Hinzufügen“ (oder Strg+D) fügen Sie der Vorlage einen neuen Zähler hinzu. Mit der Maus lassen sich mehrere Zähler auswählen. Einstellungen gelten für einen einzelnen oder für alle ausgewählten Zähler.</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>Hin&amp;zufügen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Head Properties:</source>
        <translation>Eigenschaften:</translation>
    </message>
    <message>
        <source>&amp;Font...</source>
        <translation>Schr&amp;ift...</translation>
    </message>
    <message>
        <source>Barc&amp;ode...</source>
        <translation>&amp;Barcode...</translation>
    </message>
    <message>
        <source>S&amp;eed:</source>
        <translation>&amp;Versatz:</translation>
    </message>
    <message>
        <source>This value is added the master head. The value of the head is calculated from the Start and Step values, page number plus this value.</source>
        <translation>Dieser Wert wird zum Hauptzähler addiert. Der Wert des Zählers ergibt sich aus Startnummer, Schrittweite und Seitennummer plus diesem Wert.</translation>
    </message>
    <message>
        <source>&amp;Rotation:</source>
        <translation>&amp;Drehung:</translation>
    </message>
    <message>
        <source>Changing this value will rotate the head counter-clockwise.Values are in degrees.</source>
        <translation>Dieser Wert dreht den Zähler gegen den Uhrzeigersinn. Die Werte sind in Grad.</translation>
    </message>
    <message>
        <source>&amp;X Pos:</source>
        <translation>&amp;X-Position:</translation>
    </message>
    <message>
        <source>This value is the horizontal distance from the left side of the page to the top-left corner of the numbering head. The origin (0, 0) of the page is on the top-left corner. Values can be entered directly.</source>
        <translation>Dieser Wert ist der waagerechte Abstand vom linken Seitenrand zur linken oberen Ecke des Zählers. Der Ursprung (0, 0) der Seite liegt in der linken oberen Ecke. Die Werte können direkt eingegeben werden.</translation>
    </message>
    <message>
        <source>&amp;Y Pos:</source>
        <translation>&amp;Y-Position:</translation>
    </message>
    <message>
        <source>This value is the vertical distance from the top of the page to the top-left corner of the numbering head. The origin (0, 0) of the page is on the top-left corner. Values can be entered directly.</source>
        <translation>Dieser Wert ist der senkrechte Abstand vom oberen Seitenrand zur linken oberen Ecke des Zählers. Der Ursprung (0, 0) der Seite liegt in der linken oberen Ecke. Die Werte können direkt eingegeben werden.</translation>
    </message>
    <message>
        <source>Prefa&amp;ce:</source>
        <translation>&amp;Präfix:</translation>
    </message>
    <message>
        <source>Choose from predefined text or enter custom text to be printed in front of the numbering head. </source>
        <translation>Wählen Sie einen vorgegebenen Text oder geben Sie einen eigenen Text ein, der vor dem Zähler gedruckt wird. </translation>
    </message>
    <message>
        <source>Add space a&amp;fter preface</source>
        <translation>Leerzeichen &amp;nach Präfix</translation>
    </message>
    <message>
        <source>Check this box to add a space between the Preface text and the number. This option is disabled when the Preface field is blank.</source>
        <translation>Aktivieren Sie dieses Kästchen, um ein Leerzeichen zwischen Präfix und Nummer einzufügen. Die Option ist deaktiviert, wenn das Feld „Präfix“ leer ist.</translation>
    </message>
    <message>
        <source>&amp;Zero pad number for a total of</source>
        <translation>&amp;Mit Nullen auffüllen auf</translation>
    </message>
    <message>
        <source>To add leading zeros to the number value check this box. This field determines the total number of digits printed. When checked the digits field is enabled otherwise the number is printed without padding the number. </source>
        <translation>Aktivieren Sie dieses Kästchen, um die Nummer mit führenden Nullen zu drucken. Das Feld daneben legt die Gesamtzahl der gedruckten Stellen fest. Ist das Kästchen aktiviert, kann die Stellenzahl gewählt werden, sonst wird die Nummer ohne führende Nullen gedruckt. </translation>
    </message>
    <message>
        <source>Choose the width in digits of the printed number. The number will be padded with leading zeros to print the number of digits selected.</source>
        <translation>Wählen Sie die Breite der gedruckten Nummer in Stellen. Die Nummer wird mit führenden Nullen auf die gewählte Stellenzahl aufgefüllt.</translation>
    </message>
    <message>
        <source>di&amp;gits</source>
        <translation>Stellen ins&amp;gesamt</translation>
    </message>
    <message>
        <source>Suffi&amp;x:</source>
        <translation>Su&amp;ffix:</translation>
    </message>
    <message>
        <source>This is a free text field that is printed after the number value.</source>
        <translation>Ein freies Textfeld, das nach der Nummer gedruckt wird.</translation>
    </message>
    <message>
        <source>Add space &amp;before suffix</source>
        <translation>Leerzeichen v&amp;or Suffix</translation>
    </message>
    <message>
        <source>Check this box to add a space between the Suffix text and the number. This option is disabled when the Suffix field is blank.</source>
        <translation>Aktivieren Sie dieses Kästchen, um ein Leerzeichen zwischen Nummer und Suffix einzufügen. Die Option ist deaktiviert, wenn das Feld „Suffix“ leer ist.</translation>
    </message>
    <message>
        <source>N&amp;umerals:</source>
        <translation>S&amp;chreibweise:</translation>
    </message>
    <message>
        <source>How the number is written: in decimal digits, in letters (1 is A, 26 is Z, 27 is AA), or as a series (the padded number after a letter that advances when the digits run out: A0001 to A9999, then B0000).</source>
        <translation>Wie die Nummer geschrieben wird: in Dezimalziffern, in Buchstaben (1 ist A, 26 ist Z, 27 ist AA) oder als Serie (die aufgefüllte Nummer hinter einem Buchstaben, der weiterzählt, wenn die Stellen nicht mehr reichen: A0001 bis A9999, dann B0000).</translation>
    </message>
    <message>
        <source>Decimal</source>
        <translation>Dezimal</translation>
    </message>
    <message>
        <source>Letters (A ... Z, AA)</source>
        <translation>Buchstaben (A ... Z, AA)</translation>
    </message>
    <message>
        <source>Series (A0001 ... B0000)</source>
        <translation>Serie (A0001 ... B0000)</translation>
    </message>
    <message>
        <source>Check d&amp;igit:</source>
        <translation>P&amp;rüfziffer:</translation>
    </message>
    <message>
        <source>A check character printed after the number, so that a person or a scanner can tell a misread number: Luhn (payment cards), EAN/UPC weights 3 and 1, mod 11 (10 is printed as X), or the number&apos;s remainder by 7 or by 9.</source>
        <translation>Ein Prüfzeichen, das nach der Nummer gedruckt wird, damit ein Mensch oder ein Scanner eine falsch gelesene Nummer erkennt: Luhn (Zahlungskarten), EAN/UPC mit den Gewichten 3 und 1, Mod 11 (10 wird als X gedruckt) oder der Rest der Nummer bei Division durch 7 oder 9.</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Luhn</source>
        <translation>Luhn</translation>
    </message>
    <message>
        <source>EAN/UPC (mod 10, weights 3-1)</source>
        <translation>EAN/UPC (Mod 10, Gewichte 3-1)</translation>
    </message>
    <message>
        <source>Mod 11 (10 is X)</source>
        <translation>Mod 11 (10 ist X)</translation>
    </message>
    <message>
        <source>Mod 7</source>
        <translation>Mod 7</translation>
    </message>
    <message>
        <source>Mod 9</source>
        <translation>Mod 9</translation>
    </message>
    <message>
        <source>Align&amp;ment:</source>
        <translation>A&amp;usrichtung:</translation>
    </message>
    <message>
        <source>Which part of the printed number or barcode the X Pos and Y Pos place: its left edge, its centre or its right edge. A centred or right-aligned number stays in place when it grows by a digit.</source>
        <translation>Welchen Teil der gedruckten Nummer oder des Barcodes X-Position und Y-Position festlegen: den linken Rand, die Mitte oder den rechten Rand. Eine zentrierte oder rechtsbündige Nummer bleibt an ihrem Platz, wenn sie um eine Stelle wächst.</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Centre</source>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Field Description</source>
        <translation>Feldbeschreibung</translation>
    </message>
    <message>
        <source>Tickets</source>
        <translation>Tickets</translation>
    </message>
    <message>
        <source>Renumber No&amp;w</source>
        <translation>&amp;Jetzt neu nummerieren</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>&amp;New...</source>
        <translation>&amp;Neu...</translation>
    </message>
    <message>
        <source>Create a new template</source>
        <translation>Eine neue Vorlage anlegen</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Open an existing template</source>
        <translation>Eine vorhandene Vorlage öffnen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save the template</source>
        <translation>Die Vorlage speichern</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Save the template under a new name</source>
        <translation>Die Vorlage unter einem neuen Namen speichern</translation>
    </message>
    <message>
        <source>&amp;Import PDF...</source>
        <translation>PDF &amp;importieren...</translation>
    </message>
    <message>
        <source>Prompt to embed a PDF file</source>
        <translation>Eine PDF-Datei als Hintergrund in die Vorlage einbetten</translation>
    </message>
    <message>
        <source>Import PDF</source>
        <translation>PDF importieren</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>Print the numbered job</source>
        <translation>Den nummerierten Auftrag drucken</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Print Pre&amp;view</source>
        <translation>Druck&amp;vorschau</translation>
    </message>
    <message>
        <source>Show the job sheet by sheet</source>
        <translation>Den Auftrag Blatt für Blatt anzeigen</translation>
    </message>
    <message>
        <source>Print &amp;History...</source>
        <translation>Druckver&amp;lauf...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Quit the program; prompts to save the template</source>
        <translation>Das Programm beenden; fragt, ob die Vorlage gespeichert werden soll</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Undo the last action</source>
        <translation>Die letzte Aktion rückgängig machen</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>Redo the last action undone</source>
        <translation>Die zuletzt rückgängig gemachte Aktion wiederholen</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>Zähler &amp;hinzufügen</translation>
    </message>
    <message>
        <source>Add a numbering head</source>
        <translation>Einen Zähler hinzufügen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Zähler hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Copy the selection and put it on the Clipboard</source>
        <translation>Die Auswahl kopieren und in die Zwischenablage legen</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>Insert Clipboard contents</source>
        <translation>Den Inhalt der Zwischenablage einfügen</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Delete the selected heads</source>
        <translation>Die ausgewählten Zähler löschen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Arrange &amp;Tickets...</source>
        <translation>&amp;Tickets anordnen...</translation>
    </message>
    <message>
        <source>Lay out numbered tickets on each sheet</source>
        <translation>Nummerierte Tickets auf jedem Blatt anordnen</translation>
    </message>
    <message>
        <source>Arrange Tickets</source>
        <translation>Tickets anordnen</translation>
    </message>
    <message>
        <source>&amp;Find Number...</source>
        <translation>Nummer &amp;suchen...</translation>
    </message>
    <message>
        <source>Find the sheets that print a number, and show them in the preview</source>
        <translation>Die Blätter suchen, die eine Nummer drucken, und sie in der Vorschau zeigen</translation>
    </message>
    <message>
        <source>Find Number</source>
        <translation>Nummer suchen</translation>
    </message>
    <message>
        <source>C&amp;lear PDF</source>
        <translation>PDF ent&amp;fernen</translation>
    </message>
    <message>
        <source>Removes the PDF graphic from the template</source>
        <translation>Entfernt die PDF-Grafik aus der Vorlage</translation>
    </message>
    <message>
        <source>Clear PDF</source>
        <translation>PDF entfernen</translation>
    </message>
    <message>
        <source>&amp;Select All</source>
        <translation>&amp;Alles auswählen</translation>
    </message>
    <message>
        <source>Select the entire document</source>
        <translation>Alle Zähler der Vorlage auswählen</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>&amp;Symbolleiste</translation>
    </message>
    <message>
        <source>Show or hide the toolbar</source>
        <translation>Die Symbolleiste ein- oder ausblenden</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>S&amp;tatusleiste</translation>
    </message>
    <message>
        <source>Show or hide the status bar</source>
        <translation>Die Statusleiste ein- oder ausblenden</translation>
    </message>
    <message>
        <source>Settin&amp;gs</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>Show Settings</source>
        <translation>Die Einstellungen ein- oder ausblenden</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Show &amp;Header Captions</source>
        <translation>Zähler&amp;namen anzeigen</translation>
    </message>
    <message>
        <source>Show Header Captions</source>
        <translation>Zählernamen anzeigen</translation>
    </message>
    <message>
        <source>Show &amp;Field Help</source>
        <translation>&amp;Feldhilfe anzeigen</translation>
    </message>
    <message>
        <source>Describe the field that has the focus</source>
        <translation>Das Feld beschreiben, das den Fokus hat</translation>
    </message>
    <message>
        <source>Set Zoom &amp;Level</source>
        <translation>&amp;Zoomstufe festlegen</translation>
    </message>
    <message>
        <source>Enter a zoom level</source>
        <translation>Eine Zoomstufe eingeben</translation>
    </message>
    <message>
        <source>Set Zoom</source>
        <translation>Zoomstufe</translation>
    </message>
    <message>
        <source>Zoom &amp;In	Ctrl++</source>
        <translation>&amp;Vergrößern	Strg++</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom &amp;Out	Ctrl+-</source>
        <translation>Ver&amp;kleinern	Strg+-</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Next Pane</source>
        <translation>Nächster Bereich</translation>
    </message>
    <message>
        <source>Previous Pane</source>
        <translation>Vorheriger Bereich</translation>
    </message>
    <message>
        <source>&amp;Help Topics</source>
        <translation>&amp;Hilfethemen</translation>
    </message>
    <message>
        <source>Open the user guide</source>
        <translation>Das Benutzerhandbuch öffnen</translation>
    </message>
    <message>
        <source>Help Topics</source>
        <translation>Hilfethemen</translation>
    </message>
    <message>
        <source>&amp;About Sequora Pro...</source>
        <translation>Ü&amp;ber Sequora Pro...</translation>
    </message>
    <message>
        <source>Show the program&apos;s version and maker</source>
        <translation>Version und Hersteller des Programms anzeigen</translation>
    </message>
    <message>
        <source>Open this template</source>
        <translation>Diese Vorlage öffnen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Symbolleiste</translation>
    </message>
    <message>
        <source>Display Units</source>
        <translation>Maßeinheit</translation>
    </message>
    <message>
        <source>Choose units to display paper size and offset position</source>
        <translation>Die Maßeinheit für Papiergröße und Position wählen</translation>
    </message>
    <message>
        <source>English - inches</source>
        <translation>Zoll</translation>
    </message>
    <message>
        <source>Metric - millimeters</source>
        <translation>Millimeter</translation>
    </message>
    <message>
        <source>Page Size</source>
        <translation>Seitengröße</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Hochformat</translation>
    </message>
    <message>
        <source>Background not printed</source>
        <translation>Hintergrund wird nicht gedruckt</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Querformat</translation>
    </message>
    <message>
        <source>&amp;Print Anyway</source>
        <translation>&amp;Trotzdem drucken</translation>
    </message>
    <message>
        <source>The next number, %1, is past what Start Number can hold (%2).</source>
        <translation>Die nächste Nummer, %1, ist größer als die höchste mögliche Startnummer (%2).</translation>
    </message>
    <message>
        <source>&amp;Preview Anyway</source>
        <translation>&amp;Trotzdem anzeigen</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>W %1 x H %2</source>
        <translation>B %1 x H %2</translation>
    </message>
    <message>
        <source>1 sheet</source>
        <translation>1 Blatt</translation>
    </message>
    <message>
        <source>%1 sheets</source>
        <translation>%1 Blatt</translation>
    </message>
    <message>
        <source>%1 written to %2</source>
        <translation>%1 in %2 geschrieben</translation>
    </message>
    <message>
        <source>%1 sent to %2</source>
        <translation>%1 an %2 gesendet</translation>
    </message>
    <message>
        <source>&amp;Data File...</source>
        <translation>Da&amp;tendatei...</translation>
    </message>
    <message>
        <source>Choose the spreadsheet or CSV file whose rows go beside the numbers</source>
        <translation>Die Tabelle oder CSV-Datei wählen, deren Zeilen neben den Nummern stehen</translation>
    </message>
    <message>
        <source>Data File</source>
        <translation>Datendatei</translation>
    </message>
    <message>
        <source>The data file %1 cannot be read: %2</source>
        <translation>Die Datendatei %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1: a reprint of numbers %2</source>
        <translation>%1: ein Nachdruck der Nummern %2</translation>
    </message>
    <message>
        <source>%1: numbers %2</source>
        <translation>%1: Nummern %2</translation>
    </message>
    <message>
        <source>The register of the template&apos;s numbers: its jobs, reprints, voids and gaps</source>
        <translation>Das Register der Nummern der Vorlage: ihre Aufträge, Nachdrucke, ungültigen Nummern und Lücken</translation>
    </message>
    <message>
        <source>&amp;Number PDF Files...</source>
        <translation>PDF-Dateien &amp;nummerieren...</translation>
    </message>
    <message>
        <source>Number every page of existing PDF files with the template&apos;s heads</source>
        <translation>Jede Seite vorhandener PDF-Dateien mit den Zählern der Vorlage nummerieren</translation>
    </message>
    <message>
        <source>The number register could not be written: %1</source>
        <translation>Das Nummernregister konnte nicht beschrieben werden: %1</translation>
    </message>
    <message>
        <source>&amp;Export PDF...</source>
        <translation>PDF &amp;exportieren...</translation>
    </message>
    <message>
        <source>Write the numbered job as a PDF file for a print shop</source>
        <translation>Den nummerierten Auftrag als PDF-Datei für die Druckerei schreiben</translation>
    </message>
    <message>
        <source>Export PDF</source>
        <translation>PDF exportieren</translation>
    </message>
    <message>
        <source>&amp;Export Anyway</source>
        <translation>&amp;Trotzdem exportieren</translation>
    </message>
</context>
<context>
    <name>CPaperList</name>
    <message>
        <source>%1 x %2 in</source>
        <translation>%1 x %2 Zoll</translation>
    </message>
</context>
<context>
    <name>CPdfImport</name>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Warning: The PDF page size is not supported by the selected printer and Print Preview will not be rendered accurately.

You must choose the appropriate paper size in the print dialog when printing.</source>
        <translation>Warnung: Der gewählte Drucker unterstützt die Seitengröße der PDF-Datei nicht, und die Druckvorschau wird nicht genau dargestellt.

Wählen Sie beim Drucken im Druckdialog das passende Papierformat.</translation>
    </message>
</context>
<context>
    <name>CPrintPreview</name>
    <message>
        <source>Print Preview - %1</source>
        <translation>Druckvorschau - %1</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>&amp;Next Page</source>
        <translation>&amp;Nächste Seite</translation>
    </message>
    <message>
        <source>Pre&amp;v Page</source>
        <translation>&amp;Vorherige Seite</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>Ve&amp;rgrößern</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>&amp;Fit Page</source>
        <translation>&amp;Ganze Seite</translation>
    </message>
    <message>
        <source>Fit &amp;Width</source>
        <translation>Seiten&amp;breite</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Go to sheet (Ctrl+G)</source>
        <translation>Zu Blatt springen (Strg+G)</translation>
    </message>
    <message>
        <source>&amp;Go to:</source>
        <translation>Gehe &amp;zu:</translation>
    </message>
    <message>
        <source>Sheet %1: blank</source>
        <translation>Blatt %1: leer</translation>
    </message>
    <message>
        <source>(blank)</source>
        <translation>(leer)</translation>
    </message>
    <message>
        <source>Sheet %1: %2</source>
        <translation>Blatt %1: %2</translation>
    </message>
    <message>
        <source>&amp;Two Page</source>
        <translation>Zwei S&amp;eiten</translation>
    </message>
    <message>
        <source>&amp;One Page</source>
        <translation>&amp;Eine Seite</translation>
    </message>
    <message>
        <source>No sheets</source>
        <translation>Keine Blätter</translation>
    </message>
    <message>
        <source>Sheets %1-%2 of %3</source>
        <translation>Blätter %1–%2 von %3</translation>
    </message>
    <message>
        <source>Sheet %1 of %2</source>
        <translation>Blatt %1 von %2</translation>
    </message>
    <message>
        <source>%1 (row %2: %3)</source>
        <translation>%1 (Zeile %2: %3)</translation>
    </message>
</context>
<context>
    <name>CSequoraDoc</name>
    <message>
        <source>%1 is empty: it holds no template.</source>
        <translation>%1 ist leer: Die Datei enthält keine Vorlage.</translation>
    </message>
    <message>
        <source>The PDF background stored in this template cannot be shown. %1
The template opens without it; the PDF file stays in the template.</source>
        <translation>Der in dieser Vorlage gespeicherte PDF-Hintergrund kann nicht angezeigt werden. %1
Die Vorlage wird ohne ihn geöffnet; die PDF-Datei bleibt in der Vorlage erhalten.</translation>
    </message>
</context>
<context>
    <name>ColorProfiles</name>
    <message>
        <source>it is not an ICC profile</source>
        <translation>es ist kein ICC-Profil</translation>
    </message>
    <message>
        <source>it is not an output (printer) profile</source>
        <translation>es ist kein Ausgabeprofil (Drucker)</translation>
    </message>
    <message>
        <source>it is not a CMYK profile</source>
        <translation>es ist kein CMYK-Profil</translation>
    </message>
    <message>
        <source>it is damaged, or lacks the tables that convert colours to and from it</source>
        <translation>es ist beschädigt oder ihm fehlen die Tabellen, die Farben in es und aus ihm umrechnen</translation>
    </message>
    <message>
        <source>%1 is not a CMYK output profile: it is not an ICC profile</source>
        <translation>%1 ist kein CMYK-Ausgabeprofil: es ist kein ICC-Profil</translation>
    </message>
    <message>
        <source>%1 is not a CMYK output profile: %2</source>
        <translation>%1 ist kein CMYK-Ausgabeprofil: %2</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>--dpi goes with --export-pdf.</source>
        <translation>--dpi ist nur mit --export-pdf möglich.</translation>
    </message>
    <message>
        <source>--allow-duplicates goes with --print, --print-to or --export-pdf.</source>
        <translation>--allow-duplicates ist nur mit --print, --print-to oder --export-pdf möglich.</translation>
    </message>
    <message>
        <source>--no-background goes with --print, --print-to or --export-pdf.</source>
        <translation>--no-background ist nur mit --print, --print-to oder --export-pdf möglich.</translation>
    </message>
    <message>
        <source>--split goes with --print, --print-to or --export-pdf.</source>
        <translation>--split ist nur mit --print, --print-to oder --export-pdf möglich.</translation>
    </message>
    <message>
        <source>--continue goes with --print, --print-to or --export-pdf.</source>
        <translation>--continue ist nur mit --print, --print-to oder --export-pdf möglich.</translation>
    </message>
    <message>
        <source>%1 goes with --list, --print, --print-to or --export-pdf.</source>
        <translation>%1 ist nur mit --list, --print, --print-to oder --export-pdf möglich.</translation>
    </message>
    <message>
        <source>Usage: sequora [OPTION]... [FILE]</source>
        <translation>Aufruf: sequora [OPTION]... [DATEI]</translation>
    </message>
    <message>
        <source>--dpi takes a whole number from 10 to 1200.</source>
        <translation>--dpi erwartet eine ganze Zahl von 10 bis 1200.</translation>
    </message>
    <message>
        <source>--sheets takes a list of sheets such as 37-40,88.</source>
        <translation>--sheets erwartet eine Liste von Blättern wie 37-40,88.</translation>
    </message>
    <message>
        <source>--numbers takes a list of numbers such as 530-545.</source>
        <translation>--numbers erwartet eine Liste von Nummern wie 530-545.</translation>
    </message>
    <message>
        <source>--sheets and --numbers cannot be given together.</source>
        <translation>--sheets und --numbers können nicht zusammen angegeben werden.</translation>
    </message>
    <message>
        <source>--list takes one template file.</source>
        <translation>--list erwartet eine Vorlagendatei.</translation>
    </message>
    <message>
        <source>%1 takes one template file.</source>
        <translation>%1 erwartet eine Vorlagendatei.</translation>
    </message>
    <message>
        <source>/pt takes a template file, a printer, a driver and a port.</source>
        <translation>/pt erwartet eine Vorlagendatei, einen Drucker, einen Treiber und einen Port.</translation>
    </message>
    <message>
        <source>--print-to takes a printer and a template file.</source>
        <translation>--print-to erwartet einen Drucker und eine Vorlagendatei.</translation>
    </message>
    <message>
        <source>--export-pdf takes an output file and a template file.</source>
        <translation>--export-pdf erwartet eine Ausgabedatei und eine Vorlagendatei.</translation>
    </message>
    <message>
        <source>Unknown option %1.</source>
        <translation>Unbekannte Option %1.</translation>
    </message>
    <message>
        <source>Only one template file can be opened.</source>
        <translation>Es kann nur eine Vorlagendatei geöffnet werden.</translation>
    </message>
    <message>
        <source>Try &apos;sequora --help&apos; for more.</source>
        <translation>„sequora --help“ liefert weitere Informationen.</translation>
    </message>
    <message>
        <source>no display to open the window on; run it with xvfb-run, or use --list, --print, --print-to or --export-pdf, which need none.</source>
        <translation>keine grafische Oberfläche, auf der das Fenster geöffnet werden kann; starten Sie das Programm mit xvfb-run oder verwenden Sie --list, --print, --print-to oder --export-pdf, die keine brauchen.</translation>
    </message>
    <message>
        <source>--split takes the number of sheets of each part, from 1 to %1, such as 3000.</source>
        <translation>--split erwartet die Zahl der Blätter je Teil, von 1 bis %1, etwa 3000.</translation>
    </message>
    <message>
        <source>--start takes the job&apos;s first number, from %1 to %2.</source>
        <translation>--start erwartet die erste Nummer des Auftrags, von %1 bis %2.</translation>
    </message>
    <message>
        <source>--count takes how many numbers the job prints, 1 or more, such as 1000.</source>
        <translation>--count erwartet, wie viele Nummern der Auftrag druckt, 1 oder mehr, etwa 1000.</translation>
    </message>
    <message>
        <source>--start and --continue cannot be given together.</source>
        <translation>--start und --continue können nicht zusammen angegeben werden.</translation>
    </message>
    <message>
        <source>--reprint goes with --print, --print-to or --export-pdf.</source>
        <translation>--reprint gehört zu --print, --print-to oder --export-pdf.</translation>
    </message>
    <message>
        <source>--register goes with the modes that print and those of the register.</source>
        <translation>--register gehört zu den druckenden Betriebsarten und denen des Registers.</translation>
    </message>
    <message>
        <source>--reason goes with --void.</source>
        <translation>--reason gehört zu --void.</translation>
    </message>
    <message>
        <source>--void takes --reason TEXT: why the numbers are void.</source>
        <translation>--void erwartet --reason TEXT: warum die Nummern ungültig sind.</translation>
    </message>
    <message>
        <source>--register takes an SQLite file, a PostgreSQL URI or none.</source>
        <translation>--register erwartet eine SQLite-Datei, eine PostgreSQL-URI oder none.</translation>
    </message>
    <message>
        <source>--reason takes why the numbers are void.</source>
        <translation>--reason erwartet, warum die Nummern ungültig sind.</translation>
    </message>
    <message>
        <source>--numbers and --continue cannot be given together.</source>
        <translation>--numbers und --continue können nicht zusammen angegeben werden.</translation>
    </message>
    <message>
        <source>--reprint and --continue cannot be given together.</source>
        <translation>--reprint und --continue können nicht zusammen angegeben werden.</translation>
    </message>
    <message>
        <source>--void takes a list of numbers such as 1031-1033 and a template file.</source>
        <translation>--void erwartet eine Liste von Nummern wie 1031-1033 und eine Vorlagendatei.</translation>
    </message>
    <message>
        <source>--verify-register takes one template file at most.</source>
        <translation>--verify-register erwartet höchstens eine Vorlagendatei.</translation>
    </message>
    <message>
        <source>--export-register takes csv or json and a template file.</source>
        <translation>--export-register erwartet csv oder json und eine Vorlagendatei.</translation>
    </message>
    <message>
        <source>--stamp numbers every page of its files: --count, --sheets, --numbers, --split and --dpi do not go with it.</source>
        <translation>--stamp nummeriert jede Seite seiner Dateien: --count, --sheets, --numbers, --split und --dpi passen nicht dazu.</translation>
    </message>
    <message>
        <source>--stamp takes a template file, --out FOLDER or --combined OUT.pdf, and the PDF files.</source>
        <translation>--stamp erwartet eine Vorlage, --out ORDNER oder --combined ZIEL.pdf und die PDF-Dateien.</translation>
    </message>
    <message>
        <source>--out and --combined name one output, given once.</source>
        <translation>--out und --combined nennen eine Ausgabe, einmal angegeben.</translation>
    </message>
    <message>
        <source>%1 takes a folder or a file.</source>
        <translation>%1 erwartet einen Ordner oder eine Datei.</translation>
    </message>
    <message>
        <source>--name takes a pattern such as {file}_{first}-{last}.pdf.</source>
        <translation>--name erwartet ein Muster wie {file}_{first}-{last}.pdf.</translation>
    </message>
    <message>
        <source>--numbering takes across, per-file or one-per-file.</source>
        <translation>--numbering erwartet across, per-file oder one-per-file.</translation>
    </message>
    <message>
        <source>--at takes one of %1.</source>
        <translation>--at erwartet eines von %1.</translation>
    </message>
    <message>
        <source>--stamp needs --out FOLDER or --combined OUT.pdf.</source>
        <translation>--stamp braucht --out ORDNER oder --combined ZIEL.pdf.</translation>
    </message>
    <message>
        <source>--name goes with --out, not with --combined.</source>
        <translation>--name gehört zu --out, nicht zu --combined.</translation>
    </message>
    <message>
        <source>--stamp takes one PDF file or more to number.</source>
        <translation>--stamp erwartet eine oder mehrere PDF-Dateien zum Nummerieren.</translation>
    </message>
    <message>
        <source>--data takes a data file.</source>
        <translation>--data erwartet eine Datendatei.</translation>
    </message>
    <message>
        <source>--rows takes the first and the last row of the data file, such as 20-40.</source>
        <translation>--rows erwartet die erste und die letzte Zeile der Datendatei, etwa 20-40.</translation>
    </message>
    <message>
        <source>--rows and --count cannot be given together: the job prints one number for each row.</source>
        <translation>--rows und --count können nicht zusammen angegeben werden: Der Auftrag druckt eine Nummer für jede Zeile.</translation>
    </message>
    <message>
        <source>%1 goes with --export-pdf.</source>
        <translation>%1 gehört zu --export-pdf.</translation>
    </message>
    <message>
        <source>--output-profile goes with --pdfx.</source>
        <translation>--output-profile gehört zu --pdfx.</translation>
    </message>
    <message>
        <source>%1 and --dpi cannot be given together: a print-ready file is written with the background as vectors.</source>
        <translation>%1 und --dpi können nicht zusammen angegeben werden: eine druckfertige Datei wird mit dem Hintergrund als Vektoren geschrieben.</translation>
    </message>
    <message>
        <source>Print sequential numbers onto pages: open FILE (a .sqt template, or a PDF file
as the page of a new template) in the editor, or list, print or export its job
without a window or a display.

Modes:
  FILE                     open the template in the editor
  --list FILE              write the job sheet by sheet to standard output:
                           sheet, sequence index, each head&apos;s text
                           (tab-separated)
  --print FILE             print on the template&apos;s printer, or the default one
                           (also /p FILE)
  --print-to PRINTER FILE  print on PRINTER (also /pt FILE PRINTER DRIVER PORT)
  --export-pdf OUT FILE    write the job as a PDF file; OUT may be - (standard
                           output), a FIFO or a device
  --issued FILE            the jobs of the template&apos;s series in the number
                           register: job, time, workstation, user,
                           destination, numbers, sheets, state (tab-separated,
                           a header first)
  --gaps FILE              the numbers of the series&apos; range that were not
                           issued, and why: not reserved, released, void,
                           unfinished (tab-separated, a header first)
  --void LIST --reason TEXT FILE
                           record numbers of the series as void (spoilt), with
                           the reason
  --verify-register [FILE]
                           whether the register&apos;s records (of the template&apos;s
                           series, else of all) are as the program wrote them;
                           status 1 naming the first broken record
  --export-register FORMAT FILE
                           write the series&apos; records, every field and hash, as
                           csv or json to standard output
  --stamp TEMPLATE --out FOLDER FILE.pdf...
                           number every page of the PDF files with the
                           template&apos;s heads, each file into FOLDER
  --help                   show this help and exit
  --version                show the version and the libraries&apos; and exit

Options of the modes that print (--print, --print-to, --export-pdf):
  --sheets LIST            only these sheets (also with --list)
  --numbers LIST           only the sheets that carry these numbers (also with
                           --list): a reprint after a jam
  --no-background          the numbers alone, for stock printed elsewhere
  --continue               start after the highest number issued or reserved in
                           the template&apos;s series (its own numbers in a series
                           that has none); jobs started at once each get their
                           own numbers
  --reprint                print numbers issued before again, recorded as a
                           reprint of their job; otherwise the job is refused
  --start N                the job&apos;s first number in place of the template&apos;s
                           Start Number (also with --list); the file itself
                           is not changed
  --count N                how many numbers the job prints (also with --list):
                           Total Pages, or on a ticket layout the tickets, the
                           sheets and piles renumbered as the window does
  --data FILE              the data file whose rows the heads&apos; fields take, in
                           place of the template&apos;s (also with --list)
  --rows A-B               only rows A to B of the data file, each with the
                           number it has in the whole job (also with --list)
  --split N                parts of N sheets: OUT-0001.pdf, OUT-0002.pdf, ...
                           (named on standard output), or one printer job
                           each; N is 4000000 at most, what one PDF holds, and
                           a larger job is split so anyway
  --dpi N                  with --export-pdf: the background as an image at
                           N dpi (10 to 1200) instead of as vectors
  --allow-duplicates       print a job that prints a number on two different
                           sheets (other than its Copies), otherwise refused

A print-ready PDF file (with --export-pdf; also kept in the template):
  --pdfx                   PDF/X-4 for a print shop: an output intent (FOGRA39
                           coated paper unless --output-profile), the page as
                           the trim box
  --bleed MM               the background reaches MM millimetres (0 to 50)
                           beyond the page, for a trim without a white edge
  --marks                  crop and registration marks outside the bleed
  --output-profile FILE    with --pdfx: the press&apos;s ICC profile (a CMYK output
                           profile) in place of FOGRA39

The number register (also with the modes of the register):
  --register WHERE         an SQLite file, a PostgreSQL database
                           (postgresql://host/db) or none: nothing recorded,
                           nothing refused, no --continue; also
                           SEQUORA_REGISTER=WHERE. By default the register
                           the window&apos;s settings name, else register.sqlite in
                           the user&apos;s data folder

Options of --stamp:
  --out FOLDER             the numbered files go into FOLDER, under their names
  --name PATTERN           or under PATTERN: {file} (the input&apos;s name), {first}
                           and {last} (its first and last number)
  --combined OUT.pdf       all numbered pages into one file instead
  --numbering MODE         across (on from file to file, the default), per-file
                           (from the start in each file) or one-per-file
  --at PLACE               where the template&apos;s page is laid on each page as
                           shown: top-left (the default), top, top-right,
                           left, right, bottom-left, bottom or bottom-right
  --under                  under the page&apos;s content instead of over it
  --force-signed           number signed files too, which breaks their
                           signatures (otherwise they are refused)
  --start N                the first number in place of the template&apos;s
  Heads&apos; texts may hold {page}, {pages} and {file}.

Examples:
  sequora --export-pdf tickets.pdf tickets.sqt
  sequora --export-pdf press.pdf tickets.sqt --pdfx --bleed 3 --marks
  sequora --print tickets.sqt --numbers 530-545
  sequora --print-to Office invoices.sqt --continue
  sequora --print raffle.sqt --start 1001 --count 500
  sequora --list tickets.sqt --sheets 37-40,88
  sequora --export-pdf seats.pdf seats.sqt --data seats.csv --rows 20-40
  sequora --export-pdf - tickets.sqt | lp
  sequora --issued invoices.sqt --register postgresql://shop-server/sequora
  sequora --void 1031-1033 --reason &quot;jammed&quot; invoices.sqt
  sequora --stamp bates.sqt --out numbered a.pdf b.pdf

Exit status: 0 when the job was done; 1 when it was not (standard error says
why: a file that cannot be read, no printer, a number printed twice, numbers
issued before, a register that cannot be reached, an output that cannot be
written, a register whose records were changed); 2 for a command line that is
wrong. A job interrupted
by SIGINT or SIGTERM leaves nothing behind and ends by that signal.
</source>
        <translation>Druckt fortlaufende Nummern auf Seiten: öffnet DATEI (eine .sqt-Vorlage oder
eine PDF-Datei als Seite einer neuen Vorlage) im Editor oder listet, druckt
oder exportiert ihren Auftrag ohne Fenster und ohne Bildschirm.

Betriebsarten:
  DATEI                    die Vorlage im Editor öffnen
  --list DATEI             den Auftrag Blatt für Blatt auf die Standardausgabe
                           schreiben: Blatt, laufender Index, Text jedes
                           Zählers (durch Tabulatoren getrennt)
  --print DATEI            auf dem Drucker der Vorlage drucken, sonst auf dem
                           Standarddrucker (auch /p DATEI)
  --print-to DRUCKER DATEI
                           auf DRUCKER drucken
                           (auch /pt DATEI DRUCKER TREIBER PORT)
  --export-pdf ZIEL DATEI  den Auftrag als PDF-Datei schreiben; ZIEL kann
                           - (Standardausgabe), ein FIFO oder ein Gerät sein
  --issued DATEI           die Aufträge der Nummernreihe der Vorlage im
                           Nummernregister: Auftrag, Zeit, Arbeitsplatz,
                           Benutzer, Ziel, Nummern, Blätter, Zustand (durch
                           Tabulatoren getrennt, zuerst eine Kopfzeile)
  --gaps DATEI             die Nummern im Bereich der Reihe, die nicht
                           ausgegeben wurden, und warum: nicht reserviert,
                           freigegeben, ungültig, unvollendet (durch
                           Tabulatoren getrennt, zuerst eine Kopfzeile)
  --void LISTE --reason TEXT DATEI
                           Nummern der Reihe als ungültig (verdorben)
                           festhalten, mit dem Grund
  --verify-register [DATEI]
                           ob die Einträge des Registers (der Reihe der
                           Vorlage, sonst alle) so sind, wie das Programm sie
                           schrieb; Status 1 mit dem ersten verletzten Eintrag
  --export-register FORMAT DATEI
                           die Einträge der Reihe, jedes Feld und jeden Hash,
                           als csv oder json auf die Standardausgabe schreiben
  --stamp VORLAGE --out ORDNER DATEI.pdf...
                           jede Seite der PDF-Dateien mit den Zählern der
                           Vorlage nummerieren, jede Datei in ORDNER
  --help                   diese Hilfe anzeigen und beenden
  --version                die Version des Programms und seiner Bibliotheken
                           anzeigen und beenden

Optionen der druckenden Betriebsarten (--print, --print-to, --export-pdf):
  --sheets LISTE           nur diese Blätter (auch mit --list)
  --numbers LISTE          nur die Blätter mit diesen Nummern (auch mit
                           --list): der Nachdruck nach einem Papierstau
  --no-background          nur die Nummern, für anderswo vorgedrucktes Papier
  --continue               nach der höchsten ausgegebenen oder reservierten
                           Nummer der Reihe der Vorlage beginnen (mit ihren
                           eigenen Nummern in einer Reihe ohne Nummern);
                           gleichzeitig gestartete Aufträge erhalten je eigene
                           Nummern
  --reprint                früher ausgegebene Nummern erneut drucken, als
                           Nachdruck ihres Auftrags festgehalten; sonst wird
                           der Auftrag abgelehnt
  --start N                die erste Nummer des Auftrags statt der Startnummer
                           der Vorlage (auch mit --list); die Datei selbst
                           bleibt unverändert
  --count N                wie viele Nummern der Auftrag druckt (auch mit
                           --list): die Seitenanzahl, bei einer Ticketanordnung
                           die Tickets; Blätter und Stapel werden wie im
                           Fenster neu nummeriert
  --data DATEI             die Datendatei, deren Zeilen die Felder der Zähler
                           füllen, statt der der Vorlage (auch mit --list)
  --rows A-B               nur die Zeilen A bis B der Datendatei, jede mit der
                           Nummer, die sie im ganzen Auftrag hat (auch mit
                           --list)
  --split N                Teile zu je N Blatt: ZIEL-0001.pdf, ZIEL-0002.pdf,
                           ... (auf der Standardausgabe genannt) oder je ein
                           Druckauftrag; N ist höchstens 4000000, was eine
                           PDF-Datei fassen kann, und ein größerer Auftrag
                           wird ohnehin so geteilt
  --dpi N                  mit --export-pdf: den Hintergrund als Bild mit N dpi
                           (10 bis 1200) statt als Vektoren
  --allow-duplicates       einen Auftrag drucken, der eine Nummer auf zwei
                           verschiedenen Blättern druckt (außer auf seinen
                           Kopien); sonst wird er abgelehnt

Druckfertige PDF-Dateien (mit --export-pdf; auch in der Vorlage gespeichert):
  --pdfx                   PDF/X-4 für die Druckerei: eine Ausgabebedingung
                           (FOGRA39, gestrichenes Papier, außer mit
                           --output-profile), die Seite als Endformat
  --bleed MM               der Hintergrund reicht MM Millimeter (0 bis 50)
                           über die Seite hinaus, für einen Beschnitt ohne
                           weißen Rand
  --marks                  Schnitt- und Passermarken außerhalb des Beschnitts
  --output-profile DATEI   mit --pdfx: das ICC-Profil der Druckmaschine (ein
                           CMYK-Ausgabeprofil) statt FOGRA39

Das Nummernregister (auch mit den Betriebsarten des Registers):
  --register ORT           eine SQLite-Datei, eine PostgreSQL-Datenbank
                           (postgresql://host/db) oder none: nichts wird
                           festgehalten, nichts abgelehnt, kein --continue;
                           auch SEQUORA_REGISTER=ORT. Standardmäßig das
                           Register aus den Einstellungen des Fensters, sonst
                           register.sqlite im Datenordner des Benutzers

Optionen von --stamp:
  --out ORDNER             die nummerierten Dateien kommen unter ihren Namen
                           in ORDNER
  --name MUSTER            oder unter MUSTER: {file} (der Name der Eingabe),
                           {first} und {last} (ihre erste und letzte Nummer)
  --combined ZIEL.pdf      stattdessen alle nummerierten Seiten in eine Datei
  --numbering ART          across (von Datei zu Datei weiter, die Vorgabe),
                           per-file (in jeder Datei von vorn) oder
                           one-per-file (eine Nummer je Datei)
  --at ORT                 wo die Seite der Vorlage auf jede Seite, wie sie
                           angezeigt wird, gelegt wird: top-left (die
                           Vorgabe), top, top-right, left, right, bottom-left,
                           bottom oder bottom-right
  --under                  unter den Inhalt der Seite statt darüber
  --force-signed           auch signierte Dateien nummerieren, was ihre
                           Signaturen ungültig macht (sonst abgelehnt)
  --start N                die erste Nummer statt der der Vorlage
  Die Texte der Zähler dürfen {page}, {pages} und {file} enthalten.

Beispiele:
  sequora --export-pdf tickets.pdf tickets.sqt
  sequora --export-pdf druck.pdf tickets.sqt --pdfx --bleed 3 --marks
  sequora --print tickets.sqt --numbers 530-545
  sequora --print-to Office invoices.sqt --continue
  sequora --print raffle.sqt --start 1001 --count 500
  sequora --list tickets.sqt --sheets 37-40,88
  sequora --export-pdf seats.pdf seats.sqt --data seats.csv --rows 20-40
  sequora --export-pdf - tickets.sqt | lp
  sequora --issued invoices.sqt --register postgresql://shop-server/sequora
  sequora --void 1031-1033 --reason &quot;jammed&quot; invoices.sqt
  sequora --stamp bates.sqt --out numbered a.pdf b.pdf

Exit-Status: 0, wenn der Auftrag ausgeführt wurde; 1, wenn nicht (die
Standardfehlerausgabe nennt den Grund: eine Datei, die nicht gelesen werden
kann, kein Drucker, eine doppelt gedruckte Nummer, früher ausgegebene Nummern,
ein Register, das nicht erreichbar ist, eine Ausgabe, die nicht geschrieben
werden kann, ein Register, dessen Einträge geändert wurden); 2 bei einer
fehlerhaften Befehlszeile. Ein durch SIGINT oder SIGTERM unterbrochener
Auftrag hinterlässt nichts und endet durch dieses Signal.
</translation>
    </message>
    <message>
        <source>--bleed takes the bleed in millimetres, from 0 to 50, such as 3.</source>
        <translation>--bleed erwartet den Beschnitt in Millimetern, von 0 bis 50, etwa 3.</translation>
    </message>
    <message>
        <source>--output-profile takes an ICC profile file.</source>
        <translation>--output-profile erwartet eine ICC-Profildatei.</translation>
    </message>
</context>
<context>
    <name>CsvSource</name>
    <message>
        <source>The file is marked as UTF-8 but holds bytes that are not UTF-8: they show as �.</source>
        <translation>Die Datei ist als UTF-8 gekennzeichnet, enthält aber Bytes, die kein UTF-8 sind: sie erscheinen als �.</translation>
    </message>
    <message>
        <source>The file cannot be opened: %1.</source>
        <translation>Die Datei kann nicht geöffnet werden: %1.</translation>
    </message>
    <message>
        <source>The file cannot be read: %1.</source>
        <translation>Die Datei kann nicht gelesen werden: %1.</translation>
    </message>
    <message>
        <source>The file is UTF-16 text, which is not read: save it as CSV (UTF-8) instead.</source>
        <translation>Die Datei ist UTF-16-Text, der nicht gelesen wird: speichern Sie sie stattdessen als CSV (UTF-8).</translation>
    </message>
    <message>
        <source>The file&apos;s row index cannot be written to the temporary folder.</source>
        <translation>Das Zeilenverzeichnis der Datei kann nicht in den temporären Ordner geschrieben werden.</translation>
    </message>
    <message>
        <source>Line %1: the row has more than %2 values.</source>
        <translation>Zeile %1: Die Zeile hat mehr als %2 Werte.</translation>
    </message>
    <message>
        <source>Line %1: a quote is not closed.</source>
        <translation>Zeile %1: Ein Anführungszeichen wird nicht geschlossen.</translation>
    </message>
    <message>
        <source>Line %1: the row is longer than %2 MB.</source>
        <translation>Zeile %1: Die Zeile ist länger als %2 MB.</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>Die Datei ist leer.</translation>
    </message>
    <message>
        <source>The file cannot be read: it changed while it was read.</source>
        <translation>Die Datei kann nicht gelesen werden: Sie wurde beim Lesen geändert.</translation>
    </message>
    <message>
        <source>Row %1: the file has %2 rows.</source>
        <translation>Datensatz %1: Die Datei hat %2 Datensätze.</translation>
    </message>
    <message>
        <source>Row %1: the file has changed since it was opened.</source>
        <translation>Datensatz %1: Die Datei wurde seit dem Öffnen geändert.</translation>
    </message>
</context>
<context>
    <name>DataSource</name>
    <message>
        <source>Column %1 is called &quot;%2&quot;, as one of the program&apos;s own fields: {%2} gives the program&apos;s %2, not this column&apos;s values; rename the column to use it.</source>
        <translation>Spalte %1 heißt „%2“ wie eines der eigenen Felder des Programms: {%2} liefert das %2 des Programms, nicht die Werte dieser Spalte; benennen Sie die Spalte um, um sie zu verwenden.</translation>
    </message>
    <message>
        <source>Column %1 has no name: it is called &quot;%2&quot;.</source>
        <translation>Spalte %1 hat keinen Namen: Sie heißt „%2“.</translation>
    </message>
    <message>
        <source>Column %1 repeats the name &quot;%2&quot;: it is called &quot;%3&quot;.</source>
        <translation>Spalte %1 wiederholt den Namen „%2“: Sie heißt „%3“.</translation>
    </message>
    <message>
        <source>Further columns renamed: %1.</source>
        <translation>Weitere umbenannte Spalten: %1.</translation>
    </message>
    <message>
        <source>The file cannot be opened: %1.</source>
        <translation>Die Datei kann nicht geöffnet werden: %1.</translation>
    </message>
    <message>
        <source>The file is an old Excel (.xls) workbook, which is not read: save it as .xlsx or CSV instead.</source>
        <translation>Die Datei ist eine alte Excel-Arbeitsmappe (.xls), die nicht gelesen wird: speichern Sie sie stattdessen als .xlsx oder CSV.</translation>
    </message>
    <message>
        <source>The file is a zip package but no .xlsx or .ods spreadsheet.</source>
        <translation>Die Datei ist ein Zip-Paket, aber keine .xlsx- oder .ods-Tabelle.</translation>
    </message>
    <message>
        <source>a text holds more than %1 characters</source>
        <translation>ein Text hat mehr als %1 Zeichen</translation>
    </message>
    <message>
        <source>The file is damaged: its part %1 cannot be read.</source>
        <translation>Die Datei ist beschädigt: Ihr Teil %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The file&apos;s part %1 holds a text longer than %2 MB.</source>
        <translation>Der Teil %1 der Datei enthält einen Text, der länger als %2 MB ist.</translation>
    </message>
    <message>
        <source>The file is damaged: %1, line %2: %3.</source>
        <translation>Die Datei ist beschädigt: %1, Zeile %2: %3.</translation>
    </message>
    <message>
        <source>elements nested too deeply</source>
        <translation>zu tief verschachtelte Elemente</translation>
    </message>
    <message>
        <source>The file is damaged or no .xlsx workbook: it has no %1.</source>
        <translation>Die Datei ist beschädigt oder keine .xlsx-Arbeitsmappe: Sie hat kein %1.</translation>
    </message>
</context>
<context>
    <name>Duplicates</name>
    <message>
        <source>Number %1 would be printed twice: on sheet %2 and again on sheet %3.</source>
        <translation>Die Nummer %1 würde doppelt gedruckt: auf Blatt %2 und noch einmal auf Blatt %3.</translation>
    </message>
    <message>
        <source>Step is 0, so every sheet set repeats the same numbers.</source>
        <translation>Die Schrittweite ist 0, daher wiederholt jeder Blattsatz dieselben Nummern.</translation>
    </message>
    <message>
        <source>The tickets&apos; numbers were laid out for %1 pages (cut and stack); Total Pages is now %2.</source>
        <translation>Die Nummern der Tickets wurden für %1 Seiten angeordnet (Schneiden und Stapeln); die Seitenanzahl ist jetzt %2.</translation>
    </message>
</context>
<context>
    <name>EditorController</name>
    <message>
        <source>Change Numbering</source>
        <translation>Nummerierung ändern</translation>
    </message>
    <message>
        <source>Change Order</source>
        <translation>Reihenfolge ändern</translation>
    </message>
    <message>
        <source>Change Heads</source>
        <translation>Zähler ändern</translation>
    </message>
    <message>
        <source>Move Heads</source>
        <translation>Zähler verschieben</translation>
    </message>
    <message>
        <source>Add Head</source>
        <translation>Zähler hinzufügen</translation>
    </message>
    <message>
        <source>Delete Heads</source>
        <translation>Zähler löschen</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Clear PDF</source>
        <translation>PDF entfernen</translation>
    </message>
    <message>
        <source>Print the Background</source>
        <translation>Hintergrund drucken</translation>
    </message>
    <message>
        <source>Numbers Only</source>
        <translation>Nur Nummern</translation>
    </message>
    <message>
        <source>Arrange Tickets</source>
        <translation>Tickets anordnen</translation>
    </message>
    <message>
        <source>Renumber Tickets</source>
        <translation>Tickets neu nummerieren</translation>
    </message>
    <message>
        <source>Number for the Data File</source>
        <translation>Für die Datendatei nummerieren</translation>
    </message>
    <message>
        <source>Data File</source>
        <translation>Datendatei</translation>
    </message>
    <message>
        <source>PDF Export Settings</source>
        <translation>Einstellungen für den PDF-Export</translation>
    </message>
</context>
<context>
    <name>FieldText</name>
    <message>
        <source>The &quot;}&quot; at character %1 closes no field (a brace is written &quot;}}&quot;).</source>
        <translation>Die „}“ bei Zeichen %1 schließt kein Feld (eine geschweifte Klammer wird „}}“ geschrieben).</translation>
    </message>
    <message>
        <source>The field that begins at character %1 has no closing &quot;}&quot; (a brace is written &quot;{{&quot;).</source>
        <translation>Dem Feld, das bei Zeichen %1 beginnt, fehlt die schließende „}“ (eine geschweifte Klammer wird „{{“ geschrieben).</translation>
    </message>
    <message>
        <source>The field at character %1 has no name.</source>
        <translation>Das Feld bei Zeichen %1 hat keinen Namen.</translation>
    </message>
</context>
<context>
    <name>FontEmbedder</name>
    <message>
        <source>the font &quot;%1&quot; cannot be embedded</source>
        <translation>die Schrift „%1“ kann nicht eingebettet werden</translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>Sequora Pro Help</source>
        <translation>Sequora Pro – Hilfe</translation>
    </message>
    <message>
        <source>The user guide SQ2ProHelp.pdf is not installed.</source>
        <translation>Das Benutzerhandbuch SQ2ProHelp.pdf ist nicht installiert.</translation>
    </message>
</context>
<context>
    <name>JobPrintDialog</name>
    <message>
        <source>Background</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>As in the &amp;PDF</source>
        <translation>Wie im &amp;PDF</translation>
    </message>
    <message>
        <source>As an &amp;image</source>
        <translation>Als &amp;Bild</translation>
    </message>
    <message>
        <source>&amp;Not printed (pre-printed stock)</source>
        <translation>Nicht drucken (&amp;vorgedrucktes Papier)</translation>
    </message>
    <message>
        <source>Sheets</source>
        <translation>Blätter</translation>
    </message>
    <message>
        <source>all; or for example 37-40,88</source>
        <translation>alle; oder zum Beispiel 37-40,88</translation>
    </message>
    <message>
        <source>for example 530-545</source>
        <translation>zum Beispiel 530-545</translation>
    </message>
    <message>
        <source>Only &amp;sheets:</source>
        <translation>Nur B&amp;lätter:</translation>
    </message>
    <message>
        <source>Only sheets with n&amp;umbers:</source>
        <translation>Nur Blätter mit N&amp;ummern:</translation>
    </message>
    <message>
        <source>For a reprint after a jam: the sheets of the job (%1 in all), or those that carry the numbers given.</source>
        <translation>Für einen Nachdruck nach einem Papierstau: die Blätter des Auftrags (insgesamt %1) oder die Blätter, die die angegebenen Nummern tragen.</translation>
    </message>
    <message>
        <source>Send in &amp;jobs of</source>
        <translation>Auf&amp;teilen in Aufträge zu je</translation>
    </message>
    <message>
        <source>sheets</source>
        <translation>Blatt</translation>
    </message>
    <message>
        <source>Give sheets or numbers, not both.</source>
        <translation>Geben Sie Blätter oder Nummern an, nicht beides.</translation>
    </message>
    <message>
        <source>Prints %1, %2.</source>
        <translation>Druckt %1, %2.</translation>
    </message>
    <message>
        <source>1 sheet</source>
        <translation>1 Blatt</translation>
    </message>
    <message>
        <source>%1 sheets</source>
        <translation>%1 Blatt</translation>
    </message>
    <message>
        <source>1 number</source>
        <translation>1 Nummer</translation>
    </message>
    <message>
        <source>%1 numbers</source>
        <translation>%1 Nummern</translation>
    </message>
    <message>
        <source>all; or for example 20-40</source>
        <translation>alle; oder zum Beispiel 20-40</translation>
    </message>
    <message>
        <source>Only ro&amp;ws of the data file:</source>
        <translation>Nur &amp;Zeilen der Datendatei:</translation>
    </message>
    <message>
        <source>Give the rows as a first and a last row, such as 20-40.</source>
        <translation>Geben Sie die Zeilen als erste und letzte Zeile an, etwa 20-40.</translation>
    </message>
    <message>
        <source>The data file has 1 row.</source>
        <translation>Die Datendatei hat 1 Zeile.</translation>
    </message>
    <message>
        <source>The data file has %1 rows.</source>
        <translation>Die Datendatei hat %1 Zeilen.</translation>
    </message>
    <message>
        <source>Give rows or sheets, not both.</source>
        <translation>Geben Sie Zeilen oder Blätter an, nicht beides.</translation>
    </message>
    <message>
        <source>Prints row %1 with its number.</source>
        <translation>Druckt Zeile %1 mit ihrer Nummer.</translation>
    </message>
    <message>
        <source>Prints rows %1 to %2 with their numbers, %3 rows.</source>
        <translation>Druckt die Zeilen %1 bis %2 mit ihren Nummern, %3 Zeilen.</translation>
    </message>
</context>
<context>
    <name>NumberPlace</name>
    <message>
        <source>Sheet %1</source>
        <translation>Blatt %1</translation>
    </message>
    <message>
        <source>Sheets %1-%2 (its copies)</source>
        <translation>Blätter %1–%2 (Kopien desselben Blatts)</translation>
    </message>
    <message>
        <source>left</source>
        <translation>links</translation>
    </message>
    <message>
        <source>right</source>
        <translation>rechts</translation>
    </message>
    <message>
        <source>column %1</source>
        <translation>Spalte %1</translation>
    </message>
    <message>
        <source>, ticket %1 (row %2, %3)</source>
        <translation>, Ticket %1 (Zeile %2, %3)</translation>
    </message>
    <message>
        <source>, ticket %1 (row %2)</source>
        <translation>, Ticket %1 (Zeile %2)</translation>
    </message>
    <message>
        <source>, ticket %1 (%2)</source>
        <translation>, Ticket %1 (%2)</translation>
    </message>
    <message>
        <source>, Master Head</source>
        <translation>, Hauptzähler</translation>
    </message>
    <message>
        <source>, Head %1</source>
        <translation>, Zähler %1</translation>
    </message>
    <message>
        <source>, and the same on the %1 sheet sets after it</source>
        <translation>, ebenso auf den %1 folgenden Blattsätzen</translation>
    </message>
</context>
<context>
    <name>OdsReader</name>
    <message>
        <source>Row %1: the sheet repeats its cells more than %2 times; save it without the repeated rows and columns.</source>
        <translation>Zeile %1: die Tabelle wiederholt ihre Zellen mehr als %2-mal; speichern Sie sie ohne die wiederholten Zeilen und Spalten.</translation>
    </message>
    <message>
        <source>The file is not a readable .ods spreadsheet: its zip package is damaged.</source>
        <translation>Die Datei ist keine lesbare .ods-Tabelle: Ihr Zip-Paket ist beschädigt.</translation>
    </message>
    <message>
        <source>The file is not an .ods spreadsheet: it has no content.xml.</source>
        <translation>Die Datei ist keine .ods-Tabelle: Sie hat keine content.xml.</translation>
    </message>
    <message>
        <source>The file is damaged: its content.xml cannot be read.</source>
        <translation>Die Datei ist beschädigt: Ihre content.xml kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Row %1: the sheet has more columns than a spreadsheet can.</source>
        <translation>Zeile %1: Das Tabellenblatt hat mehr Spalten, als eine Tabelle haben kann.</translation>
    </message>
    <message>
        <source>Row %1: the sheet has more rows than a spreadsheet can.</source>
        <translation>Zeile %1: Das Tabellenblatt hat mehr Zeilen, als eine Tabelle haben kann.</translation>
    </message>
    <message>
        <source>The file&apos;s content.xml holds a text longer than %1 MB.</source>
        <translation>Die content.xml der Datei enthält einen Text, der länger als %1 MB ist.</translation>
    </message>
    <message>
        <source>The file is damaged: content.xml, line %1: %2.</source>
        <translation>Die Datei ist beschädigt: content.xml, Zeile %1: %2.</translation>
    </message>
    <message>
        <source>The spreadsheet has no sheet &quot;%1&quot;; its sheets: %2.</source>
        <translation>Die Tabelle hat kein Tabellenblatt „%1“; ihre Tabellenblätter: %2.</translation>
    </message>
    <message>
        <source>The spreadsheet has no sheets.</source>
        <translation>Die Tabelle hat keine Tabellenblätter.</translation>
    </message>
</context>
<context>
    <name>PanelController</name>
    <message>
        <source>Renumber the tickets for %1 pages (cut and stack)?</source>
        <translation>Die Tickets für %1 Seiten neu nummerieren (Schneiden und Stapeln)?</translation>
    </message>
    <message>
        <source>Master Head</source>
        <translation>Hauptzähler</translation>
    </message>
    <message>
        <source>Head %1</source>
        <translation>Zähler %1</translation>
    </message>
</context>
<context>
    <name>PdfContent</name>
    <message>
        <source>The PDF page could not be read.</source>
        <translation>Die PDF-Seite konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>Die Datei ist leer.</translation>
    </message>
    <message>
        <source>The file is not a PDF file.</source>
        <translation>Die Datei ist keine PDF-Datei.</translation>
    </message>
    <message>
        <source>The PDF file is damaged and cannot be read.</source>
        <translation>Die PDF-Datei ist beschädigt und kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The PDF file is protected by a password and cannot be used.</source>
        <translation>Die PDF-Datei ist durch ein Kennwort geschützt und kann nicht verwendet werden.</translation>
    </message>
    <message>
        <source>The PDF file has no pages.</source>
        <translation>Die PDF-Datei hat keine Seiten.</translation>
    </message>
    <message>
        <source>The PDF file has no page %1.</source>
        <translation>Die PDF-Datei hat keine Seite %1.</translation>
    </message>
    <message>
        <source>The PDF page has no size.</source>
        <translation>Die PDF-Seite hat keine Größe.</translation>
    </message>
    <message>
        <source>The PDF page could not be rendered.</source>
        <translation>Die PDF-Seite konnte nicht dargestellt werden.</translation>
    </message>
    <message>
        <source>Not enough memory to render the PDF page.</source>
        <translation>Nicht genug Arbeitsspeicher, um die PDF-Seite darzustellen.</translation>
    </message>
    <message>
        <source>The PDF page is still being drawn for jobs that were stopped; restart the program to print it as an image.</source>
        <translation>Die PDF-Seite wird für abgebrochene Aufträge noch gezeichnet; starten Sie das Programm neu, um sie als Bild zu drucken.</translation>
    </message>
</context>
<context>
    <name>PdfStamper</name>
    <message>
        <source>The file is encrypted.</source>
        <translation>Die Datei ist verschlüsselt.</translation>
    </message>
    <message>
        <source>The file is signed: numbering its pages breaks the signature.</source>
        <translation>Die Datei ist signiert: das Nummerieren ihrer Seiten macht die Signatur ungültig.</translation>
    </message>
    <message>
        <source>The file has no pages.</source>
        <translation>Die Datei hat keine Seiten.</translation>
    </message>
    <message>
        <source>The file is locked by a password.</source>
        <translation>Die Datei ist durch ein Kennwort gesperrt.</translation>
    </message>
    <message>
        <source>The file is not a readable PDF file (%1).</source>
        <translation>Die Datei ist keine lesbare PDF-Datei (%1).</translation>
    </message>
    <message>
        <source>The file is damaged: its page tree is nested too deeply.</source>
        <translation>Die Datei ist beschädigt: ihr Seitenbaum ist zu tief verschachtelt.</translation>
    </message>
    <message>
        <source>The system allows no more files open at once (%1): number fewer files into one combined file.</source>
        <translation>Das System lässt nicht mehr gleichzeitig geöffnete Dateien zu (%1): nummerieren Sie weniger Dateien in eine gemeinsame Datei.</translation>
    </message>
    <message>
        <source>The file cannot be read (%1).</source>
        <translation>Die Datei kann nicht gelesen werden (%1).</translation>
    </message>
</context>
<context>
    <name>PdfStreamWriter</name>
    <message>
        <source>The job has too many pages for one PDF file.</source>
        <translation>Der Auftrag hat zu viele Seiten für eine PDF-Datei.</translation>
    </message>
    <message>
        <source>The job is too large for one PDF file.</source>
        <translation>Der Auftrag ist zu groß für eine PDF-Datei.</translation>
    </message>
    <message>
        <source>Out of memory.</source>
        <translation>Nicht genügend Arbeitsspeicher.</translation>
    </message>
</context>
<context>
    <name>PdfxPreflight</name>
    <message>
        <source>the page could not be checked: %1</source>
        <translation>die Seite konnte nicht geprüft werden: %1</translation>
    </message>
    <message>
        <source>forms are nested too deeply to be checked</source>
        <translation>Form-XObjekte sind zu tief verschachtelt, um sie zu prüfen</translation>
    </message>
    <message>
        <source>the content has PostScript code</source>
        <translation>der Inhalt enthält PostScript-Code</translation>
    </message>
    <message>
        <source>the alternate images of the image %1 dropped</source>
        <translation>Ersatzbilder des Bildes %1 entfernt</translation>
    </message>
    <message>
        <source>the OPI reference of the image %1 dropped</source>
        <translation>OPI-Verweis des Bildes %1 entfernt</translation>
    </message>
    <message>
        <source>the XObject %1 is PostScript code</source>
        <translation>das XObject %1 ist PostScript-Code</translation>
    </message>
    <message>
        <source>the form %1 refers to another file</source>
        <translation>das Form-XObject %1 verweist auf eine andere Datei</translation>
    </message>
    <message>
        <source>the OPI reference of the form %1 dropped</source>
        <translation>OPI-Verweis des Form-XObjects %1 entfernt</translation>
    </message>
    <message>
        <source>the form %1</source>
        <translation>im Form-XObject %1</translation>
    </message>
    <message>
        <source>the pattern %1</source>
        <translation>im Muster %1</translation>
    </message>
    <message>
        <source>the graphics state %1 sets a transfer function</source>
        <translation>der Grafikzustand %1 setzt eine Transferfunktion</translation>
    </message>
    <message>
        <source>the graphics state %1 sets a halftone</source>
        <translation>der Grafikzustand %1 setzt ein Halbtonraster</translation>
    </message>
    <message>
        <source>the soft mask of %1</source>
        <translation>in der Soft-Maske von %1</translation>
    </message>
    <message>
        <source>the font %1 cannot be read</source>
        <translation>die Schrift %1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>the Type 3 font %1</source>
        <translation>in der Type-3-Schrift %1</translation>
    </message>
    <message>
        <source>the font %1 is not embedded</source>
        <translation>die Schrift %1 ist nicht eingebettet</translation>
    </message>
    <message>
        <source>the page uses device RGB, and there is no RGB profile to take it as</source>
        <translation>die Seite verwendet geräteabhängiges RGB, und es gibt kein RGB-Profil, als das es gelten kann</translation>
    </message>
    <message>
        <source>device RGB covered by the sRGB profile</source>
        <translation>geräteabhängiges RGB durch das sRGB-Profil abgedeckt</translation>
    </message>
    <message>
        <source>the page has layers (optional content) whose settings are not carried over</source>
        <translation>die Seite hat Ebenen (optionale Inhalte), deren Einstellungen nicht übernommen werden</translation>
    </message>
    <message>
        <source>%1, in %2</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>PendingFiles</name>
    <message>
        <source>The file is read-only.</source>
        <translation>Die Datei ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>Es ist keine reguläre Datei.</translation>
    </message>
</context>
<context>
    <name>PrintJob</name>
    <message>
        <source>(sheet %1 of the job)</source>
        <translation>(Blatt %1 des Auftrags)</translation>
    </message>
    <message>
        <source>The job could not be sent to the printer &quot;%1&quot;: %2</source>
        <translation>Der Auftrag konnte nicht an den Drucker „%1“ gesendet werden: %2</translation>
    </message>
    <message>
        <source>No printer is available and no output file was chosen.</source>
        <translation>Es ist kein Drucker verfügbar, und es wurde keine Ausgabedatei gewählt.</translation>
    </message>
    <message>
        <source>The job could not be written: %1</source>
        <translation>Der Auftrag konnte nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>The job could not be written.</source>
        <translation>Der Auftrag konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>%1 sheets take about %2 hours on %3 at %4 sheets a minute.</source>
        <translation>Für %1 Blatt braucht %3 bei %4 Blatt pro Minute etwa %2 Stunden.</translation>
    </message>
    <message>
        <source>%1 sheets take more than an hour even on a printer of %2 sheets a minute.</source>
        <translation>Für %1 Blatt braucht selbst ein Drucker mit %2 Blatt pro Minute länger als eine Stunde.</translation>
    </message>
    <message>
        <source>The job was not completed.</source>
        <translation>Der Auftrag wurde nicht abgeschlossen.</translation>
    </message>
    <message>
        <source>Parts 1 to %1 of %2 were sent to the printer; the others were not.</source>
        <translation>Die Teile 1 bis %1 von %2 wurden an den Drucker gesendet, die übrigen nicht.</translation>
    </message>
    <message>
        <source>The printer could not be started.</source>
        <translation>Der Drucker konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>A new page could not be started.</source>
        <translation>Eine neue Seite konnte nicht begonnen werden.</translation>
    </message>
    <message>
        <source>The job could not be completed.</source>
        <translation>Der Auftrag konnte nicht abgeschlossen werden.</translation>
    </message>
    <message>
        <source>The PDF background cannot be written as vectors (%1); it is printed as an image.</source>
        <translation>Der PDF-Hintergrund kann nicht als Vektoren geschrieben werden (%1); er wird als Bild gedruckt.</translation>
    </message>
    <message>
        <source>The heads cannot be written as text (%1); they are printed as an image.</source>
        <translation>Die Zähler können nicht als Text geschrieben werden (%1); sie werden als Bild gedruckt.</translation>
    </message>
    <message>
        <source>The PDF background could not be written: %1</source>
        <translation>Der PDF-Hintergrund konnte nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>Master Head</source>
        <translation>Hauptzähler</translation>
    </message>
    <message>
        <source>Head %1</source>
        <translation>Zähler %1</translation>
    </message>
    <message>
        <source>The PDF page is too large to be printed (%1 × %2 inches); the sheets print without it.</source>
        <translation>Die PDF-Seite ist zu groß für den Druck (%1 × %2 Zoll); die Blätter werden ohne sie gedruckt.</translation>
    </message>
    <message>
        <source>The PDF background could not be prepared for printing: %1</source>
        <translation>Der PDF-Hintergrund konnte nicht für den Druck vorbereitet werden: %1</translation>
    </message>
    <message>
        <source>a Code 128</source>
        <translation>Code 128</translation>
    </message>
    <message>
        <source>a QR Code</source>
        <translation>QR-Code</translation>
    </message>
    <message>
        <source>a Data Matrix</source>
        <translation>Data Matrix</translation>
    </message>
    <message>
        <source>a Code 39</source>
        <translation>Code 39</translation>
    </message>
    <message>
        <source>an Interleaved 2 of 5</source>
        <translation>Interleaved 2 of 5</translation>
    </message>
    <message>
        <source>an EAN-13</source>
        <translation>EAN-13</translation>
    </message>
    <message>
        <source>a PDF417</source>
        <translation>PDF417</translation>
    </message>
    <message>
        <source>The master head</source>
        <translation>Der Hauptzähler</translation>
    </message>
    <message>
        <source>%1 cannot be %2 with a mod 11 check character, which can be X.</source>
        <translation>%1 kann kein %2 mit einem Prüfzeichen nach Mod 11 sein, da dieses X sein kann.</translation>
    </message>
    <message>
        <source>%1 cannot show number %2 as %3: %4</source>
        <translation>%1 kann die Nummer %2 nicht als %3 darstellen: %4</translation>
    </message>
    <message>
        <source>%1 (part %2 of %3: sheets %4, numbers %5)</source>
        <translation>%1 (Teil %2 von %3: Blätter %4, Nummern %5)</translation>
    </message>
    <message>
        <source>The heads&apos; texts hold characters beyond Western European ones: the background is printed as an image.</source>
        <translation>Die Texte der Zähler enthalten Zeichen außerhalb des westeuropäischen Zeichensatzes: Der Hintergrund wird als Bild gedruckt.</translation>
    </message>
    <message>
        <source>%1 holds &quot;%2&quot; (U+%3), which no font on this computer has: it would print as an empty box. Change the head&apos;s text or its font.</source>
        <translation>%1 enthält „%2“ (U+%3), das keine Schrift auf diesem Computer hat: Es würde als leeres Kästchen gedruckt. Ändern Sie den Text des Zählers oder seine Schrift.</translation>
    </message>
    <message>
        <source>The heads&apos; texts hold characters beyond Western European ones.</source>
        <translation>Die Texte der Zähler enthalten Zeichen außerhalb des westeuropäischen Zeichensatzes.</translation>
    </message>
    <message>
        <source>Part 1 of %1 was sent to the printer; the others were not.</source>
        <translation>Teil 1 von %1 wurde an den Drucker gesendet, die übrigen nicht.</translation>
    </message>
    <message>
        <source>Not enough memory to make the job.</source>
        <translation>Nicht genug Arbeitsspeicher, um den Auftrag zu erstellen.</translation>
    </message>
    <message>
        <source>standard output</source>
        <translation>Standardausgabe</translation>
    </message>
    <message>
        <source>Part %1 of %2</source>
        <translation>Teil %1 von %2</translation>
    </message>
    <message>
        <source>Parts %1 of %2</source>
        <translation>Teile %1 von %2</translation>
    </message>
    <message>
        <source>The job was cancelled. %1 could not be taken back from the printer: sheets %2, numbers %3.</source>
        <translation>Der Auftrag wurde abgebrochen. Nicht mehr vom Drucker zurückzuholen: %1, Blätter %2, Nummern %3.</translation>
    </message>
    <message>
        <source>The job was cancelled; the parts waiting at the printer were taken back, nothing was printed.</source>
        <translation>Der Auftrag wurde abgebrochen; die am Drucker wartenden Teile wurden zurückgeholt, nichts wurde gedruckt.</translation>
    </message>
    <message>
        <source>The job was not printed.</source>
        <translation>Der Auftrag wurde nicht gedruckt.</translation>
    </message>
    <message>
        <source>A job in %1 parts is written as files; %2 is not a file.</source>
        <translation>Ein Auftrag in %1 Teilen wird in Dateien geschrieben; %2 ist keine Datei.</translation>
    </message>
    <message>
        <source>The number register %1 cannot be used: %2 Nothing was printed.</source>
        <translation>Das Nummernregister %1 kann nicht verwendet werden: %2 Es wurde nichts gedruckt.</translation>
    </message>
    <message>
        <source>A job without a number register cannot continue numbering: no register knows where the numbers stopped.</source>
        <translation>Ein Auftrag ohne Nummernregister kann die Nummerierung nicht fortsetzen: Kein Register weiß, wo die Nummern aufhörten.</translation>
    </message>
    <message>
        <source>Nothing was printed.</source>
        <translation>Es wurde nichts gedruckt.</translation>
    </message>
    <message>
        <source>The register cannot be written.</source>
        <translation>Das Register kann nicht beschrieben werden.</translation>
    </message>
    <message>
        <source>no destination</source>
        <translation>kein Ziel</translation>
    </message>
    <message>
        <source>Numbers %1 were voided on %2 on %3 (%4).</source>
        <translation>Die Nummern %1 wurden am %2 an %3 für ungültig erklärt (%4).</translation>
    </message>
    <message>
        <source>Numbers %1 are being printed by job %2, started on %3 on %4, to %5.</source>
        <translation>Die Nummern %1 werden gerade von Auftrag %2 gedruckt, begonnen am %3 an %4, nach %5.</translation>
    </message>
    <message>
        <source>Numbers %1 may be on paper: job %2, started on %3 on %4, to %5, did not finish.</source>
        <translation>Die Nummern %1 sind vielleicht gedruckt: Auftrag %2, begonnen am %3 an %4, nach %5, wurde nicht beendet.</translation>
    </message>
    <message>
        <source>Numbers %1 were printed before: job %2 on %3 on %4, to %5.</source>
        <translation>Die Nummern %1 wurden schon gedruckt: Auftrag %2 am %3 an %4, nach %5.</translation>
    </message>
    <message>
        <source>The next number, %1, is past what Start Number can hold (%2).</source>
        <translation>Die nächste Nummer, %1, ist größer als die höchste mögliche Startnummer (%2).</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>The template has no data file: there are no rows to print.</source>
        <translation>Die Vorlage hat keine Datendatei: Es gibt keine Zeilen zu drucken.</translation>
    </message>
    <message>
        <source>The data file %1 cannot be read: %2</source>
        <translation>Die Datendatei %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The data file %1: %2</source>
        <translation>Die Datendatei %1: %2</translation>
    </message>
    <message>
        <source>preface</source>
        <translation>Präfix</translation>
    </message>
    <message>
        <source>suffix</source>
        <translation>Suffix</translation>
    </message>
    <message>
        <source>data</source>
        <translation>Daten</translation>
    </message>
    <message>
        <source>Row %1 of the data file has no value in the column &quot;%2&quot;: %3 requires one.</source>
        <translation>Zeile %1 der Datendatei hat keinen Wert in der Spalte „%2“: %3 verlangt einen.</translation>
    </message>
    <message>
        <source>%1 (%2): &quot;%3&quot; cannot be read: %4</source>
        <translation>%1 (%2): „%3“ kann nicht gelesen werden: %4</translation>
    </message>
    <message>
        <source>%1 (%2) names the column &quot;%3&quot;, and the template has no data file.</source>
        <translation>%1 (%2) nennt die Spalte „%3“, und die Vorlage hat keine Datendatei.</translation>
    </message>
    <message>
        <source>%1 (%2) names the column &quot;%3&quot;, which the data file lacks (its columns: %4).</source>
        <translation>%1 (%2) nennt die Spalte „%3“, die in der Datendatei fehlt (ihre Spalten: %4).</translation>
    </message>
    <message>
        <source>The template&apos;s data file has not been read for this job.</source>
        <translation>Die Datendatei der Vorlage wurde für diesen Auftrag nicht gelesen.</translation>
    </message>
    <message>
        <source>The data file cannot be read: %1</source>
        <translation>Die Datendatei kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The labels of 1 row of the data file are wider than their heads&apos; boxes: they print all the same, running over.</source>
        <translation>Die Beschriftungen von 1 Zeile der Datendatei sind breiter als die Felder ihrer Zähler: Sie werden trotzdem gedruckt und ragen darüber hinaus.</translation>
    </message>
    <message>
        <source>The labels of %1 rows of the data file are wider than their heads&apos; boxes: they print all the same, running over.</source>
        <translation>Die Beschriftungen von %1 Zeilen der Datendatei sind breiter als die Felder ihrer Zähler: Sie werden trotzdem gedruckt und ragen darüber hinaus.</translation>
    </message>
    <message>
        <source>The data file could not be read while the job was made: %1</source>
        <translation>Die Datendatei konnte nicht gelesen werden, während der Auftrag erstellt wurde: %1</translation>
    </message>
    <message>
        <source>%1 has no series id and was never printed from here, but the series &quot;%2&quot; was printed from %3: printed as it is, it would start a new series and print the same numbers again. Move it back to %3, or open it in the window and choose its series in File &gt; Print History (or save it there to start a new one). Nothing was printed.</source>
        <translation>%1 hat keine Serienkennung und wurde nie von hier gedruckt, aber die Serie „%2“ wurde von %3 gedruckt: So gedruckt, würde sie eine neue Serie beginnen und dieselben Nummern noch einmal drucken. Verschieben Sie sie zurück nach %3, oder öffnen Sie sie im Fenster und wählen Sie ihre Serie unter Datei &gt; Druckprotokoll (oder speichern Sie sie dort, um eine neue zu beginnen). Es wurde nichts gedruckt.</translation>
    </message>
    <message>
        <source>%1 had sheets %2 (numbers %3) before the job stopped; they are recorded as printed.</source>
        <translation>%1 hatte die Blätter %2 (Nummern %3), bevor der Auftrag anhielt; sie sind als gedruckt festgehalten.</translation>
    </message>
    <message>
        <source>a void of %1</source>
        <translation>eine Ungültigerklärung vom %1</translation>
    </message>
    <message>
        <source>job %1 (%2)</source>
        <translation>Auftrag %1 (%2)</translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 und %n weiterer</numerusform>
            <numerusform>%1 und %n weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>They also meet %1.</source>
        <translation>Sie treffen außerdem auf %1.</translation>
    </message>
    <message>
        <source>The job cannot be written print-ready (PDF/X, bleed, marks): %1</source>
        <translation>Der Auftrag kann nicht druckfertig geschrieben werden (PDF/X, Beschnitt, Marken): %1</translation>
    </message>
    <message>
        <source>the background is to print as an image.</source>
        <translation>der Hintergrund soll als Bild gedruckt werden.</translation>
    </message>
    <message>
        <source>The file is not PDF/X-4: the background does not conform (%1).</source>
        <translation>Die Datei ist kein PDF/X-4: der Hintergrund entspricht nicht (%1).</translation>
    </message>
    <message>
        <source>The colour profiles of PDF/X-4 are missing from this build.</source>
        <translation>Die Farbprofile für PDF/X-4 fehlen in diesem Build.</translation>
    </message>
</context>
<context>
    <name>PrintTemplate</name>
    <message>
        <source>&amp;Renumber Tickets</source>
        <translation>Tickets &amp;neu nummerieren</translation>
    </message>
    <message>
        <source>Print them again as a reprint of that job, or start after them at %1?</source>
        <translation>Sie als Nachdruck jenes Auftrags erneut drucken oder nach ihnen bei %1 beginnen?</translation>
    </message>
    <message>
        <source>Start after them at %1?</source>
        <translation>Nach ihnen bei %1 beginnen?</translation>
    </message>
    <message>
        <source>Print as &amp;Reprint</source>
        <translation>Als &amp;Nachdruck drucken</translation>
    </message>
    <message>
        <source>&amp;Start after Them</source>
        <translation>&amp;Nach ihnen beginnen</translation>
    </message>
</context>
<context>
    <name>RegisterJobsModel</name>
    <message>
        <source>Job</source>
        <translation>Auftrag</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Workstation</source>
        <translation>Arbeitsplatz</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Printer or file</source>
        <translation>Drucker oder Datei</translation>
    </message>
    <message>
        <source>Numbers</source>
        <translation>Nummern</translation>
    </message>
    <message>
        <source>Sheets</source>
        <translation>Blätter</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>reserved</source>
        <translation>reserviert</translation>
    </message>
    <message>
        <source>issued</source>
        <translation>ausgegeben</translation>
    </message>
    <message>
        <source>reprint of job %1</source>
        <translation>Nachdruck von Auftrag %1</translation>
    </message>
    <message>
        <source>released</source>
        <translation>freigegeben</translation>
    </message>
    <message>
        <source>unfinished</source>
        <translation>unvollendet</translation>
    </message>
    <message>
        <source>void: %1</source>
        <translation>ungültig: %1</translation>
    </message>
</context>
<context>
    <name>SheetDescription</name>
    <message>
        <source>(row %1 of the data file)</source>
        <translation>(Zeile %1 der Datendatei)</translation>
    </message>
</context>
<context>
    <name>SheetSelection</name>
    <message>
        <source>The list &quot;%1&quot; has an empty entry.</source>
        <translation>Die Liste „%1“ enthält einen leeren Eintrag.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither a number nor a range such as 37-40.</source>
        <translation>„%1“ ist weder eine Zahl noch ein Bereich wie 37-40.</translation>
    </message>
    <message>
        <source>The range %1-%2 runs backwards.</source>
        <translation>Im Bereich %1-%2 ist der Anfang größer als das Ende.</translation>
    </message>
    <message>
        <source>The job has sheets 1 to %1; %2 is not one of them.</source>
        <translation>Der Auftrag hat die Blätter 1 bis %1; %2 gehört nicht dazu.</translation>
    </message>
    <message>
        <source>No sheet of the job carries the numbers %1.</source>
        <translation>Kein Blatt des Auftrags trägt die Nummern %1.</translation>
    </message>
    <message>
        <source>%1-%2 in steps of %3</source>
        <translation>%1-%2 in Schritten von %3</translation>
    </message>
</context>
<context>
    <name>SheetSource</name>
    <message>
        <source>Row %1: the sheet has more rows than a spreadsheet can.</source>
        <translation>Zeile %1: Das Tabellenblatt hat mehr Zeilen, als eine Tabelle haben kann.</translation>
    </message>
    <message>
        <source>Row %1: the sheet has more columns than a spreadsheet can.</source>
        <translation>Zeile %1: Das Tabellenblatt hat mehr Spalten, als eine Tabelle haben kann.</translation>
    </message>
    <message>
        <source>Row %1: a text holds more than %2 characters.</source>
        <translation>Zeile %1: Ein Text hat mehr als %2 Zeichen.</translation>
    </message>
    <message>
        <source>Row %1: the sheet&apos;s rows are out of order.</source>
        <translation>Zeile %1: Die Zeilen des Tabellenblatts sind nicht in der Reihenfolge.</translation>
    </message>
    <message>
        <source>Row %1: the sheet holds more than 2 GB of values.</source>
        <translation>Zeile %1: Das Tabellenblatt enthält mehr als 2 GB an Werten.</translation>
    </message>
    <message>
        <source>The sheet&apos;s rows cannot be written to the temporary folder.</source>
        <translation>Die Zeilen des Tabellenblatts können nicht in den temporären Ordner geschrieben werden.</translation>
    </message>
    <message>
        <source>The sheet is empty.</source>
        <translation>Das Tabellenblatt ist leer.</translation>
    </message>
    <message>
        <source>Row %1: the sheet has %2 rows.</source>
        <translation>Datensatz %1: Das Tabellenblatt hat %2 Datensätze.</translation>
    </message>
    <message>
        <source>Row %1 cannot be read back from the temporary folder.</source>
        <translation>Datensatz %1 kann nicht aus dem temporären Ordner zurückgelesen werden.</translation>
    </message>
</context>
<context>
    <name>SqtCodec</name>
    <message>
        <source>it is cut short</source>
        <translation>der Block ist abgeschnitten</translation>
    </message>
    <message>
        <source>it claims %1 bytes; the file holds %2</source>
        <translation>der Block gibt %1 Byte an, die Datei enthält noch %2</translation>
    </message>
    <message>
        <source>The template&apos;s data file cannot be read from it: %1. The template opens without its data file.</source>
        <translation>Die Datendatei der Vorlage lässt sich aus ihr nicht lesen: %1. Die Vorlage wird ohne ihre Datendatei geöffnet.</translation>
    </message>
    <message>
        <source>The extra settings stored after this template (barcodes, check digits, numerals, alignment, long face names, its series of numbers) cannot be read: %1. The template opens without them.</source>
        <translation>Die hinter dieser Vorlage gespeicherten zusätzlichen Einstellungen (Barcodes, Prüfziffern, Schreibweisen, Ausrichtung, lange Schriftnamen, ihre Nummernserie) können nicht gelesen werden: %1. Die Vorlage wird ohne sie geöffnet.</translation>
    </message>
    <message>
        <source>Its PDF file is larger than a template can hold (4 GB).</source>
        <translation>Ihre PDF-Datei ist größer, als eine Vorlage fassen kann (4 GB).</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
</context>
<context>
    <name>SqtExtension</name>
    <message>
        <source>it is not readable JSON (%1 at byte %2)</source>
        <translation>der Block ist kein lesbares JSON (%1 bei Byte %2)</translation>
    </message>
    <message>
        <source>it holds no JSON object</source>
        <translation>der Block enthält kein JSON-Objekt</translation>
    </message>
    <message>
        <source>&quot;printBackground&quot; is neither true nor false</source>
        <translation>„printBackground“ ist weder true noch false</translation>
    </message>
    <message>
        <source>the ticket layout has a wrong &quot;%1&quot;</source>
        <translation>die Ticketanordnung hat einen falschen Wert „%1“</translation>
    </message>
    <message>
        <source>&quot;lastNumber&quot; is not a number of the job</source>
        <translation>„lastNumber“ ist keine Nummer des Auftrags</translation>
    </message>
    <message>
        <source>&quot;heads&quot; is not a list</source>
        <translation>„heads“ ist keine Liste</translation>
    </message>
    <message>
        <source>it describes %1 heads; the template has %2</source>
        <translation>der Block beschreibt %1 Zähler, die Vorlage hat %2</translation>
    </message>
    <message>
        <source>head %1 is not an object</source>
        <translation>Zähler %1 ist kein Objekt</translation>
    </message>
    <message>
        <source>head %1 has a wrong &quot;%2&quot;</source>
        <translation>Zähler %1 hat einen falschen Wert „%2“</translation>
    </message>
    <message>
        <source>&quot;backgroundAtOwnSize&quot; is neither true nor false</source>
        <translation>„backgroundAtOwnSize“ ist weder true noch false</translation>
    </message>
    <message>
        <source>the series has a wrong &quot;%1&quot;</source>
        <translation>die Serie hat ein falsches „%1“</translation>
    </message>
    <message>
        <source>the data file is not described as a file, a sheet and its columns</source>
        <translation>die Datendatei ist nicht als Datei, Tabellenblatt und Spalten beschrieben</translation>
    </message>
    <message>
        <source>the print-ready output has a wrong &quot;%1&quot;</source>
        <translation>die druckfertige Ausgabe hat ein falsches „%1“</translation>
    </message>
</context>
<context>
    <name>StampJob</name>
    <message>
        <source>The heads cannot be written as text (%1).</source>
        <translation>Die Zähler können nicht als Text geschrieben werden (%1).</translation>
    </message>
    <message>
        <source>The output name &quot;%1&quot; is not a file name in the output folder.</source>
        <translation>Der Ausgabename „%1“ ist kein Dateiname im Ausgabeordner.</translation>
    </message>
    <message>
        <source>There are no PDF files to number.</source>
        <translation>Es gibt keine PDF-Dateien zu nummerieren.</translation>
    </message>
    <message>
        <source>The output folder does not exist.</source>
        <translation>Der Ausgabeordner existiert nicht.</translation>
    </message>
    <message>
        <source>Signed, and numbering their pages breaks the signatures: %1.</source>
        <translation>Signiert, und das Nummerieren ihrer Seiten macht die Signaturen ungültig: %1.</translation>
    </message>
    <message>
        <source>The files have more pages than one job can number.</source>
        <translation>Die Dateien haben mehr Seiten, als ein Auftrag nummerieren kann.</translation>
    </message>
    <message>
        <source>Two files would be written under this name.</source>
        <translation>Zwei Dateien würden unter diesem Namen geschrieben.</translation>
    </message>
    <message>
        <source>The numbered file would replace its own input; choose another output folder.</source>
        <translation>Die nummerierte Datei würde ihre eigene Eingabe ersetzen; wählen Sie einen anderen Ausgabeordner.</translation>
    </message>
    <message>
        <source>The combined file would replace one of its inputs.</source>
        <translation>Die gemeinsame Datei würde eine ihrer Eingaben ersetzen.</translation>
    </message>
    <message>
        <source>It could not be written whole (%1).</source>
        <translation>Sie konnte nicht vollständig geschrieben werden (%1).</translation>
    </message>
    <message>
        <source>Not enough memory to number the files.</source>
        <translation>Nicht genug Speicher, um die Dateien zu nummerieren.</translation>
    </message>
    <message>
        <source>Page %1 cannot be numbered (%2).</source>
        <translation>Seite %1 kann nicht nummeriert werden (%2).</translation>
    </message>
    <message>
        <source>The files could not be numbered (%1).</source>
        <translation>Die Dateien konnten nicht nummeriert werden (%1).</translation>
    </message>
    <message>
        <source>The number register cannot be read: %1</source>
        <translation>Das Nummernregister kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The number register cannot be written: %1</source>
        <translation>Das Nummernregister kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>Numbers %1 were given before by job %2 of this series (%3, %4); the next free number is %5.</source>
        <translation>Die Nummern %1 wurden schon von Auftrag %2 dieser Serie vergeben (%3, %4); die nächste freie Nummer ist %5.</translation>
    </message>
    <message>
        <source>The file changed while it was numbered.</source>
        <translation>Die Datei hat sich geändert, während sie nummeriert wurde.</translation>
    </message>
    <message>
        <source>The system allows %1 files open at once, too few to number %2 files into one combined file; number them into separate files, or fewer at a time.</source>
        <translation>Das System lässt %1 gleichzeitig geöffnete Dateien zu, zu wenige, um %2 Dateien in eine gemeinsame Datei zu nummerieren; nummerieren Sie sie in einzelne Dateien oder weniger auf einmal.</translation>
    </message>
</context>
<context>
    <name>Template</name>
    <message>
        <source>The template&apos;s job has no sheets: its numbering settings are damaged (Copies, Skip or Total Pages is negative).</source>
        <translation>Der Auftrag der Vorlage hat keine Blätter: Die Nummerierungseinstellungen sind beschädigt (Kopien, Auslassen oder Seitenanzahl ist negativ).</translation>
    </message>
    <message>
        <source>The template&apos;s job has no sheets: Total Pages is 0.</source>
        <translation>Der Auftrag der Vorlage hat keine Blätter: Die Seitenanzahl ist 0.</translation>
    </message>
    <message>
        <source>The template&apos;s job has no sheets: Copies and Skip are both 0.</source>
        <translation>Der Auftrag der Vorlage hat keine Blätter: Kopien und Auslassen sind beide 0.</translation>
    </message>
</context>
<context>
    <name>TicketLayout</name>
    <message>
        <source>The heads&apos; seeds do not number one run (evenly apart across each sheet or in piles): the data file&apos;s rows cannot each go with one number.</source>
        <translation>Die Startwerte der Nummernköpfe ergeben keine durchgehende Folge (gleichmäßig über das Blatt verteilt oder in Stapeln): die Zeilen der Datendatei lassen sich nicht je einer Nummer zuordnen.</translation>
    </message>
    <message>
        <source>There must be at least one ticket.</source>
        <translation>Es muss mindestens ein Ticket geben.</translation>
    </message>
    <message>
        <source>The tickets need %1 sheets; Total Pages goes up to %2.</source>
        <translation>Die Tickets brauchen %1 Blatt; die Seitenanzahl kann höchstens %2 sein.</translation>
    </message>
    <message>
        <source>The Step would be %1; Step goes up to %2.</source>
        <translation>Die Schrittweite wäre %1; sie kann höchstens %2 sein.</translation>
    </message>
    <message>
        <source>The last ticket&apos;s seed would be %1; seeds go up to %2.</source>
        <translation>Der Versatz des letzten Tickets wäre %1; der Versatz kann höchstens %2 sein.</translation>
    </message>
    <message>
        <source>The distances between tickets must be more than 0.</source>
        <translation>Die Abstände zwischen den Tickets müssen größer als 0 sein.</translation>
    </message>
    <message>
        <source>The tickets do not fit on the page: the last ticket would reach %1 of %2 across and %3 of %4 down.</source>
        <translation>Die Tickets passen nicht auf die Seite: Das letzte Ticket würde waagerecht bis %1 von %2 und senkrecht bis %3 von %4 reichen.</translation>
    </message>
    <message>
        <source> in</source>
        <translation> Zoll</translation>
    </message>
    <message>
        <source>The tickets overlap: one ticket is %1 wide and %2 high.</source>
        <translation>Die Tickets überlappen sich: Ein Ticket ist %1 breit und %2 hoch.</translation>
    </message>
    <message>
        <source>The tickets cannot be renumbered for %1 pages: the last pile&apos;s seed would be %2; seeds go up to %3.</source>
        <translation>Die Tickets können nicht für %1 Seiten neu nummeriert werden: Der Versatz des letzten Stapels wäre %2; der Versatz kann höchstens %3 sein.</translation>
    </message>
    <message>
        <source>Start Number goes from %1 to %2.</source>
        <translation>Die Startnummer reicht von %1 bis %2.</translation>
    </message>
    <message>
        <source>There must be at least one number.</source>
        <translation>Es muss mindestens eine Nummer geben.</translation>
    </message>
    <message>
        <source>%1 tickets, %2 a sheet, need %3 sheets; Total Pages goes up to %4.</source>
        <translation>%1 Tickets, %2 je Blatt, brauchen %3 Blatt; die Seitenanzahl kann höchstens %4 sein.</translation>
    </message>
    <message>
        <source>Total Pages goes from %1 to %2.</source>
        <translation>Die Seitenanzahl reicht von %1 bis %2.</translation>
    </message>
    <message>
        <source>The tickets cannot be numbered for %1 sheets: their seeds would pass %2, or the Step is no whole number of tickets.</source>
        <translation>Die Tickets können nicht für %1 Blatt nummeriert werden: Ihr Versatz wäre größer als %2, oder die Schrittweite ist keine ganze Zahl von Tickets.</translation>
    </message>
    <message>
        <source>The tickets do not fit across the page: the last ticket would reach %1 of %2.</source>
        <translation>Die Tickets passen nicht in die Breite der Seite: Das letzte Ticket würde bis %1 von %2 reichen.</translation>
    </message>
    <message>
        <source>The tickets do not fit down the page: the last ticket would reach %1 of %2.</source>
        <translation>Die Tickets passen nicht in die Höhe der Seite: Das letzte Ticket würde bis %1 von %2 reichen.</translation>
    </message>
    <message>
        <source>The data file has no rows.</source>
        <translation>Die Datendatei hat keine Zeilen.</translation>
    </message>
    <message>
        <source>The data file has %1 rows: rows %2 to %3 are not among them.</source>
        <translation>Die Datendatei hat %1 Zeilen: Die Zeilen %2 bis %3 gehören nicht dazu.</translation>
    </message>
</context>
<context>
    <name>XlsxReader</name>
    <message>
        <source>The file is not a readable .xlsx workbook: its zip package is damaged.</source>
        <translation>Die Datei ist keine lesbare .xlsx-Arbeitsmappe: Ihr Zip-Paket ist beschädigt.</translation>
    </message>
    <message>
        <source>The workbook has no sheet &quot;%1&quot;; its sheets: %2.</source>
        <translation>Die Arbeitsmappe hat kein Tabellenblatt „%1“; ihre Tabellenblätter: %2.</translation>
    </message>
    <message>
        <source>The workbook has no sheets.</source>
        <translation>Die Arbeitsmappe hat keine Tabellenblätter.</translation>
    </message>
    <message>
        <source>The file is damaged: the workbook does not say where its sheet is.</source>
        <translation>Die Datei ist beschädigt: Die Arbeitsmappe sagt nicht, wo ihr Tabellenblatt ist.</translation>
    </message>
    <message>
        <source>The workbook&apos;s shared strings hold more than 2 GB.</source>
        <translation>Die gemeinsamen Texte der Arbeitsmappe umfassen mehr als 2 GB.</translation>
    </message>
    <message>
        <source>The workbook&apos;s shared strings cannot be written to the temporary folder.</source>
        <translation>Die gemeinsamen Texte der Arbeitsmappe können nicht in den temporären Ordner geschrieben werden.</translation>
    </message>
    <message>
        <source>The file is damaged: cell %1 names a shared string it lacks.</source>
        <translation>Die Datei ist beschädigt: Zelle %1 nennt einen gemeinsamen Text, den sie nicht enthält.</translation>
    </message>
    <message>
        <source>The file is damaged: it lacks its sheet&apos;s part %1.</source>
        <translation>Die Datei ist beschädigt: Ihr fehlt der Teil %1 ihres Tabellenblatts.</translation>
    </message>
</context>
</TS>
