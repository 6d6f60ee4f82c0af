<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Archive</name>
    <message>
        <source>Unexpected file format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to open document.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It holds more than any template can (%1 bytes).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Batch</name>
    <message>
        <source>Preparing the background: band %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sheet %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is read-only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use --allow-duplicates to print it all the same.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The print history holds no job of %1 to continue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The next number, %1, is past what Start Number can hold (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The print history could not be written: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>standard output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The job was not completed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The listing could not be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; is not available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No printer is available. Use --export-pdf to print into a PDF file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The job was not printed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A job in %1 parts is written as files; %2 is not a file.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About Sequora Pro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sequora Pro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvane Software
12 Quay Street, Harbourside
Telephone +1 555 0100, Fax +1 555 0199</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgArrangeTickets</name>
    <message>
        <source>Arrange Tickets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Across each s&amp;heet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cut and &amp;stack</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cut &amp;marks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeat the &amp;background on every ticket</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For the artwork of one ticket: its PDF page at its own size on every ticket, from the page&apos;s top-left corner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Rows:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Columns:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Across:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Down:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tickets:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 sheet of %1 tickets.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 sheets of %2 tickets each.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One ticket has 1 head.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One ticket has %1 heads, all with the ticket&apos;s number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>blank</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sheet 1: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pile %1: blank</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pile %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After cutting, %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last number: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The distances between tickets must be more than 0.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgCustomFont</name>
    <message>
        <source>Font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Effects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stri&amp;keout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Underline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sample</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Font:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font st&amp;yle:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sc&amp;ript:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not on this computer; %2 takes its place. The heads keep %1 unless another font is chosen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no font with that name.
Choose a font from the list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This font has no style of that name.
Choose a style from the list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The size must be a whole number of points from 1 to %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgFindNumber</name>
    <message>
        <source>Find Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Number:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show in &amp;Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type a number to see which sheets print it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The job does not print number %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the master head</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>head %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sheet %1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sheets %1-%2 (its copies), %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, and the same on the %1 sheet sets after it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>… and on %1 more heads.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgImportPDF</name>
    <message>
        <source>Import PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose the page from the PDF file to import.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Page:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page Size (W x H)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Clear project settings and use the page size of the selected page.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Use page size of current the project and resize the selected page.
(Not recommended)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The selected page size (%1 x %2) does not match the current project page settings (%3 x %4) or orientation. Please choose an option to continue or click Cancel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a number between %1 and %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgNewTemplate</name>
    <message>
        <source>New Template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose paper size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Standard:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Custom:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From &amp;PDF:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Printer:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wi&amp;dth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H&amp;eight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P&amp;ortrait</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L&amp;andscape</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF Files (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a number between %1 and %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PDF file specified is not a valid PDF pathname.

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print to PDF file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgPrintHistory</name>
    <message>
        <source>Print History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printer or file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sheets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(not saved)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Jobs, newest first:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Continue Numbering</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sets Start Number to the number after the last one this job printed (the template open now only)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgProgress</name>
    <message>
        <source>Preparing the template for printing. Please Wait.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printing sheet %1 of %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to cancel the print job?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgSymbol</name>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Code 128</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QR Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data Matrix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Code 39</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interleaved 2 of 5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EAN-13</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF417</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Barcode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Kind:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>{label} is the head&apos;s whole label, {number} the number alone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Data:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The bar height of a barcode or the side of a 2D code, in inches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The bar height of a barcode or the side of a 2D code, in millimetres</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Human-readable text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The size must be above 0 and at most 22 inches, or empty for the default.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The size must be above 0 and at most 558.8 mm, or empty for the default.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDocManager</name>
    <message>
        <source>Sequora Templates (*.sqt);;All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1[*] - %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing a PDF might reset the project settings. Do you want to save the current project?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF Files (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is a PDF file, not a template.

Make a new template with this PDF as its background?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The template could not be saved as %1.
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CEditCtrlZoom</name>
    <message>
        <source>Please enter a zoom level between %1 and %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CLeftDialogBar</name>
    <message>
        <source>Numbering Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Start Number:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Start Number value starts the numbering sequence and is the value for the master numbering head. The template editor will display this value for the master head when the numbering direction is set to ascending.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tota&amp;l Pages:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Total Pages value is the number of unique pages in the print job. The total pages in the print job is the result of this value, Skip and Copies values. Use Print Preview to simulate the print job.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asce&amp;nding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The printed numbering sequence will increase from the Start Number to the final calculated value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Descending</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The printed numbering sequence will decrease from the final calculated number to the Start Number. The template editor will show the final calculated number in the sequence.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;tep:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For every printed page each numbering head is incremented by the Step value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Co&amp;pies:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This value can be used for multi-part forms. Entering 3 for Copies will print 3 pages in succession with the same numbers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;kip:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Skip value will cause the program to literally skip a page in the print job. Pages are skipped in succession so if 2 is entered for Skip, the program will print two pages then skip two pages and so on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Numbering &amp;Heads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list of numbering heads for the template. Use the Add button (or Ctrl+D) to add a new head to the template. Multiple heads can be selected using the mouse. Settings can be applied to a single or multiple selection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Head Properties:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Font...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Barc&amp;ode...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;eed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This value is added the master head. The value of the head is calculated from the Start and Step values, page number plus this value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Rotation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changing this value will rotate the head counter-clockwise.Values are in degrees.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;X Pos:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This value is the horizontal distance from the left side of the page to the top-left corner of the numbering head. The origin (0, 0) of the page is on the top-left corner. Values can be entered directly.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Y Pos:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This value is the vertical distance from the top of the page to the top-left corner of the numbering head. The origin (0, 0) of the page is on the top-left corner. Values can be entered directly.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prefa&amp;ce:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose from predefined text or enter custom text to be printed in front of the numbering head. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add space a&amp;fter preface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check this box to add a space between the Preface text and the number. This option is disabled when the Preface field is blank.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Zero pad number for a total of</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To add leading zeros to the number value check this box. This field determines the total number of digits printed. When checked the digits field is enabled otherwise the number is printed without padding the number. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the width in digits of the printed number. The number will be padded with leading zeros to print the number of digits selected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>di&amp;gits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suffi&amp;x:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is a free text field that is printed after the number value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add space &amp;before suffix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check this box to add a space between the Suffix text and the number. This option is disabled when the Suffix field is blank.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N&amp;umerals:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How the number is written: in decimal digits, in letters (1 is A, 26 is Z, 27 is AA), or as a series (the padded number after a letter that advances when the digits run out: A0001 to A9999, then B0000).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decimal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Letters (A ... Z, AA)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Series (A0001 ... B0000)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check d&amp;igit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A check character printed after the number, so that a person or a scanner can tell a misread number: Luhn (payment cards), EAN/UPC weights 3 and 1, mod 11 (10 is printed as X), or the number&apos;s remainder by 7 or by 9.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Luhn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EAN/UPC (mod 10, weights 3-1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mod 11 (10 is X)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mod 7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mod 9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align&amp;ment:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Which part of the printed number or barcode the X Pos and Y Pos place: its left edge, its centre or its right edge. A centred or right-aligned number stays in place when it grows by a digit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Centre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tickets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Renumber No&amp;w</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>Master Head</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Head %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a new template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open an existing template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the template under a new name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Import PDF...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prompt to embed a PDF file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print the numbered job</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Pre&amp;view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the job sheet by sheet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print &amp;History...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The jobs printed and exported; continue a template&apos;s numbering</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit the program; prompts to save the template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo the last action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo the last action undone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a numbering head</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy the selection and put it on the Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert Clipboard contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the selected heads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrange &amp;Tickets...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lay out numbered tickets on each sheet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrange Tickets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Find Number...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find the sheets that print a number, and show them in the preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;lear PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removes the PDF graphic from the template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the entire document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show or hide the toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show or hide the status bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settin&amp;gs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show &amp;Header Captions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Header Captions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show &amp;Field Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Describe the field that has the focus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Zoom &amp;Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a zoom level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom &amp;In	Ctrl++</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom &amp;Out	Ctrl+-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next Pane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous Pane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help Topics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the user guide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help Topics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About Sequora Pro...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the program&apos;s version and maker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open this template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose units to display paper size and offset position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>English - inches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metric - millimeters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background not printed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print Anyway</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The print history could not be written: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The next number, %1, is past what Start Number can hold (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Preview Anyway</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Renumber the tickets for %1 pages (cut and stack)?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CPdfImport</name>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning: The PDF page size is not supported by the selected printer and Print Preview will not be rendered accurately.

You must choose the appropriate paper size in the print dialog when printing.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CPrintPreview</name>
    <message>
        <source>Print Preview - %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Next Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pre&amp;v Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Fit Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fit &amp;Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to sheet (Ctrl+G)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Go to:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sheet %1: blank</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(blank)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sheet %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Two Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;One Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No sheets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sheets %1-%2 of %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sheet %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSequoraDoc</name>
    <message>
        <source>%1 is empty: it holds no template.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PDF background stored in this template cannot be shown. %1
The template opens without it; the PDF file stays in the template.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>--dpi goes with --export-pdf.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--allow-duplicates goes with --print, --print-to or --export-pdf.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--no-background goes with --print, --print-to or --export-pdf.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--split goes with --print, --print-to or --export-pdf.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--continue goes with --print, --print-to or --export-pdf.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 goes with --list, --print, --print-to or --export-pdf.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: sequora [OPTION]... [FILE]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print sequential numbers onto pages: open FILE (a .sqt template, or a PDF file as the
page of a new template) in the editor, or list, print or export its job without a
window or a display.

Modes:
  FILE                     open the template in the editor
  --list FILE              write the job sheet by sheet to standard output:
                           sheet, sequence index, each head&apos;s text (tab-separated)
  --print FILE             print on the template&apos;s printer, or the default one
                           (also /p FILE)
  --print-to PRINTER FILE  print on PRINTER (also /pt FILE PRINTER DRIVER PORT)
  --export-pdf OUT FILE    write the job as a PDF file; OUT may be - (standard
                           output), a FIFO or a device
  --help                   show this help and exit
  --version                show the version and the libraries&apos; and exit

Options of the modes that print (--print, --print-to, --export-pdf):
  --sheets LIST            only these sheets (also with --list)
  --numbers LIST           only the sheets that carry these numbers (also with
                           --list): a reprint after a jam
  --no-background          the numbers alone, for stock printed elsewhere
  --continue               start at the number after the last one printed of the
                           template, as its print history holds it
  --split N                parts of N sheets: OUT-0001.pdf, OUT-0002.pdf, ... (named
                           on standard output), or one printer job each; a job
                           past what one PDF holds is split anyway
  --dpi N                  with --export-pdf: the background as an image at N dpi
                           (10 to 1200) instead of as vectors
  --allow-duplicates       print a job that prints a number on two different
                           sheets (other than its Copies), otherwise refused

Examples:
  sequora --export-pdf tickets.pdf tickets.sqt
  sequora --print tickets.sqt --numbers 530-545
  sequora --print-to Office invoices.sqt --continue
  sequora --list tickets.sqt --sheets 37-40,88
  sequora --export-pdf - tickets.sqt | lp

Exit status: 0 when the job was done; 1 when it was not (standard error says why:
a file that cannot be read, no printer, a number printed twice, an output that
cannot be written); 2 for a command line that is wrong. A job interrupted by
SIGINT or SIGTERM leaves nothing behind and ends by that signal.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--dpi takes a whole number from 10 to 1200.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--sheets takes a list of sheets such as 37-40,88.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--numbers takes a list of numbers such as 530-545.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--split takes the number of sheets of each part, such as 3000.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--sheets and --numbers cannot be given together.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--list takes one template file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 takes one template file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>/pt takes a template file, a printer, a driver and a port.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--print-to takes a printer and a template file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--export-pdf takes an output file and a template file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown option %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only one template file can be opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try &apos;sequora --help&apos; for more.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Duplicates</name>
    <message>
        <source>Number %1 would be printed twice: on sheet %2 and again on sheet %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step is 0, so every sheet set repeats the same numbers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The tickets&apos; numbers were laid out for %1 pages (cut and stack); Total Pages is now %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditorController</name>
    <message>
        <source>Change Numbering</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Heads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Heads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Head</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Heads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print the Background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Numbers Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrange Tickets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Renumber Tickets</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FontEmbedder</name>
    <message>
        <source>the font &quot;%1&quot; cannot be embedded</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>Sequora Pro Help</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JobPrintDialog</name>
    <message>
        <source>Background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>As in the &amp;PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>As an &amp;image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Not printed (pre-printed stock)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sheets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>all; or for example 37-40,88</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>for example 530-545</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only &amp;sheets:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only sheets with n&amp;umbers:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For a reprint after a jam: the sheets of the job (%1 in all), or those that carry the numbers given.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send in &amp;jobs of</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sheets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Give sheets or numbers, not both.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PdfContent</name>
    <message>
        <source>The PDF page could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is not a PDF file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PDF file is damaged and cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PDF file is protected by a password and cannot be used.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PDF file has no pages.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PDF file has no page %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PDF page has no size.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PDF page could not be rendered.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PdfStreamWriter</name>
    <message>
        <source>The job has too many pages for one PDF file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The job is too large for one PDF file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Out of memory.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PrintJob</name>
    <message>
        <source>The job could not be sent to the printer &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No printer is available and no output file was chosen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The job could not be written: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The job could not be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 sheets take about %2 hours on %3 at %4 sheets a minute.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 sheets take more than an hour even on a printer of %2 sheets a minute.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (part %2 of %3: sheets %4, numbers %5 to %6)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The job was not completed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parts 1 to %1 of %2 were sent to the printer; the others were not.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The printer could not be started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A new page could not be started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The job could not be completed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PDF background cannot be written as vectors (%1); it is printed as an image.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The heads&apos; texts hold characters beyond Western European ones; the job is drawn by the general path, its text still searchable.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The heads cannot be written as text (%1); they are printed as an image.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The font %1 has no &quot;%2&quot;; the job is drawn by the general path, which takes it from another font.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PDF background could not be written: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Master Head</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Head %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PDF page is too large to be printed (%1 × %2 inches); the sheets print without it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PDF background could not be prepared for printing: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a Code 128</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a QR Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a Data Matrix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a Code 39</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an Interleaved 2 of 5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an EAN-13</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a PDF417</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The master head</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be %2 with a mod 11 check character, which can be X.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 gives number %2 as an EAN-13 of 13 digits, whose last must be their check digit; with 12 digits or fewer the check digit is added.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot show number %2 as %3: %4</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PrintTemplate</name>
    <message>
        <source>&amp;Renumber Tickets</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SheetSelection</name>
    <message>
        <source>The list &quot;%1&quot; has an empty entry.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither a number nor a range such as 37-40.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The range %1-%2 runs backwards.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The job has sheets 1 to %1; %2 is not one of them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No sheet of the job carries the numbers %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SqtCodec</name>
    <message>
        <source>it is cut short</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it claims %1 bytes; the file holds %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The extra settings stored after this template (barcodes, check digits, numerals, alignment, long face names) cannot be read: %1. The template opens without them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its PDF file is larger than a template can hold (4 GB).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SqtExtension</name>
    <message>
        <source>it is not readable JSON (%1 at byte %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it holds no JSON object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;printBackground&quot; is neither true nor false</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the ticket layout has a wrong &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;lastNumber&quot; is not a number of the job</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;heads&quot; is not a list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it describes %1 heads; the template has %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>head %1 is not an object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>head %1 has a wrong &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Template</name>
    <message>
        <source>The template&apos;s job has no sheets: its numbering settings are damaged (Copies, Skip or Total Pages is negative).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The template&apos;s job has no sheets: Total Pages is 0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The template&apos;s job has no sheets: Copies and Skip are both 0.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TicketLayout</name>
    <message>
        <source>There must be at least one ticket.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The tickets need %1 sheets; Total Pages goes up to %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Step would be %1; Step goes up to %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The last ticket&apos;s seed would be %1; seeds go up to %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The distances between tickets must be more than 0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The tickets do not fit on the page: the last ticket would reach %1 of %2 across and %3 of %4 down.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The tickets overlap: one ticket is %1 wide and %2 high.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The tickets cannot be renumbered for %1 pages: the last pile&apos;s seed would be %2; seeds go up to %3.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
