<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>About</name>
    <message>
        <source>About...</source>
        <translation>Über...</translation>
    </message>
    <message>
        <source>web:</source>
        <translation>Web:</translation>
    </message>
    <message>
        <source>email:</source>
        <translation>E-Mail:</translation>
    </message>
    <message>
        <source>Couldn&apos;t find browser...</source>
        <translation>Kein Browser gefunden...</translation>
    </message>
    <message>
        <source>Couldn&apos;t find email client..</source>
        <translation>Kein E-Mail-Programm gefunden..</translation>
    </message>
</context>
<context>
    <name>ColorPicker</name>
    <message>
        <source>Color Picker</source>
        <translation>Farbwähler</translation>
    </message>
    <message>
        <source>Right-click or click to choose the background or the text colour</source>
        <translation>Rechts- oder Linksklick wählt die Hintergrund- oder die Textfarbe</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Hex:</source>
        <translation>Hex:</translation>
    </message>
    <message>
        <source>Favorite Colors:</source>
        <translation>Lieblingsfarben:</translation>
    </message>
</context>
<context>
    <name>Document</name>
    <message>
        <source>Not a regular file (a named pipe or a device)</source>
        <translation>Keine gewöhnliche Datei (eine benannte Pipe oder ein Gerät)</translation>
    </message>
    <message>
        <source>New File</source>
        <translation>Neue Datei</translation>
    </message>
    <message>
        <source>File doesn&apos;t exist!</source>
        <translation>Die Datei existiert nicht!</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>%1 is not a regular file.<byte value="xd"/>
Folders, named pipes and devices cannot be opened.</source>
        <translation>%1 ist keine gewöhnliche Datei.<byte value="xd"/>
Ordner, benannte Pipes und Geräte lassen sich nicht öffnen.</translation>
    </message>
    <message>
        <source>An error occured while trying to open this file.<byte value="xd"/>
You can not open files with any binary data.</source>
        <translation>Beim Öffnen dieser Datei ist ein Fehler aufgetreten.<byte value="xd"/>
Dateien mit Binärdaten lassen sich nicht öffnen.</translation>
    </message>
    <message>
        <source>Formatting... Please wait.</source>
        <translation>Formatierung läuft... Bitte warten.</translation>
    </message>
    <message>
        <source>Saving file in unix format..</source>
        <translation>Datei wird im Unix-Format gespeichert..</translation>
    </message>
    <message>
        <source>Saving file in DOS/WIN format..</source>
        <translation>Datei wird im DOS/WIN-Format gespeichert..</translation>
    </message>
    <message>
        <source>%1 was changed by another program.<byte value="xd"/>
Overwrite it with the text in the editor?</source>
        <translation>%1 wurde von einem anderen Programm geändert.<byte value="xd"/>
Mit dem Text im Editor überschreiben?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>%1 was deleted or moved by another program.<byte value="xd"/>
Save it again as %2?</source>
        <translation>%1 wurde von einem anderen Programm gelöscht oder verschoben.<byte value="xd"/>
Erneut als %2 speichern?</translation>
    </message>
    <message>
        <source>%1 was changed by another program.<byte value="xd"/>
Reload it and lose your changes?</source>
        <translation>%1 wurde von einem anderen Programm geändert.<byte value="xd"/>
Neu laden und Ihre Änderungen verwerfen?</translation>
    </message>
    <message>
        <source>%1 was changed by another program.<byte value="xd"/>
Reload it?</source>
        <translation>%1 wurde von einem anderen Programm geändert.<byte value="xd"/>
Neu laden?</translation>
    </message>
    <message>
        <source>%1 was deleted or moved by another program.<byte value="xd"/>
Its text stays in the editor; Save writes it again.</source>
        <translation>%1 wurde von einem anderen Programm gelöscht oder verschoben.<byte value="xd"/>
Der Text bleibt im Editor; Speichern schreibt ihn erneut.</translation>
    </message>
    <message>
        <source>Save Changes to %1?</source>
        <translation>Änderungen an %1 speichern?</translation>
    </message>
    <message>
        <source>Save Changes?</source>
        <translation>Änderungen speichern?</translation>
    </message>
    <message>
        <source>This file has not been saved, Save it now?</source>
        <translation>Diese Datei wurde noch nicht gespeichert. Jetzt speichern?</translation>
    </message>
    <message>
        <source>Save File?</source>
        <translation>Datei speichern?</translation>
    </message>
    <message>
        <source>An error occured while trying to save.</source>
        <translation>Beim Speichern ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>AutoTag File was not found!<byte value="xd"/>
You can create a new one by clicking options.</source>
        <translation>Die AutoTag-Datei wurde nicht gefunden!<byte value="xd"/>
Über die Optionen können Sie eine neue anlegen.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Reload file and lose all changes?</source>
        <translation>Datei neu laden und alle Änderungen verwerfen?</translation>
    </message>
    <message>
        <source>Revert</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>An error occured while saving file.</source>
        <translation>Beim Speichern der Datei ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>Could not save file..</source>
        <translation>Datei konnte nicht gespeichert werden..</translation>
    </message>
    <message>
        <source>File not saved..</source>
        <translation>Datei nicht gespeichert..</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>
This page no longer exists. It is taken off the list of recent files.</source>
        <translation>%1<byte value="xd"/>
Diese Seite gibt es nicht mehr. Sie wird aus der Liste der zuletzt geöffneten Dateien genommen.</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>Zuletzt geöffnete Dateien</translation>
    </message>
</context>
<context>
    <name>FileList</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>Published</source>
        <translation>Veröffentlicht</translation>
    </message>
</context>
<context>
    <name>FontBuilder</name>
    <message>
        <source>Font Builder</source>
        <translation>Schriftgenerator</translation>
    </message>
    <message>
        <source>Font Face</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Move &amp;Up	Ctrl+U</source>
        <translation>Nach &amp;oben	Strg+U</translation>
    </message>
    <message>
        <source>Move &amp;Down	Ctrl+D</source>
        <translation>Nach &amp;unten	Strg+D</translation>
    </message>
    <message>
        <source>&amp;Remove	Del</source>
        <translation>&amp;Entfernen	Entf</translation>
    </message>
    <message>
        <source>Font Sizes</source>
        <translation>Schriftgrößen</translation>
    </message>
    <message>
        <source>&amp;Relative</source>
        <translation>&amp;Relativ</translation>
    </message>
    <message>
        <source>&amp;Fixed</source>
        <translation>&amp;Absolut</translation>
    </message>
    <message>
        <source>&amp;Style Sheet</source>
        <translation>&amp;Stylesheet</translation>
    </message>
    <message>
        <source>&amp;None</source>
        <translation>&amp;Keine</translation>
    </message>
    <message>
        <source>Font &amp;Color</source>
        <translation>Schrift&amp;farbe</translation>
    </message>
    <message>
        <source>&amp;Bold</source>
        <translation>F&amp;ett</translation>
    </message>
    <message>
        <source>&amp;Italic</source>
        <translation>K&amp;ursiv</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation>Abbre&amp;chen</translation>
    </message>
    <message>
        <source>Selected Fonts</source>
        <translation>Gewählte Schriften</translation>
    </message>
</context>
<context>
    <name>GotoLine</name>
    <message>
        <source>Goto Line..</source>
        <translation>Gehe zu Zeile..</translation>
    </message>
    <message>
        <source>Line Number:</source>
        <translation>Zeilennummer:</translation>
    </message>
    <message>
        <source>The number of the line to go to</source>
        <translation>Die Nummer der Zeile, zu der gesprungen wird</translation>
    </message>
    <message>
        <source>Up and down by one line</source>
        <translation>Um eine Zeile auf und ab</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>Handover</name>
    <message>
        <source>Could not open %1, the file does not exist.</source>
        <translation>%1 konnte nicht geöffnet werden, die Datei existiert nicht.</translation>
    </message>
</context>
<context>
    <name>ImageBuilder</name>
    <message>
        <source>Image Builder</source>
        <translation>Bildgenerator</translation>
    </message>
    <message>
        <source>View Normal Size</source>
        <translation>In normaler Größe ansehen</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>Ausrichtung</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Rahmen</translation>
    </message>
    <message>
        <source>Insert Height &amp;&amp; Width</source>
        <translation>Höhe &amp;&amp; Breite einfügen</translation>
    </message>
    <message>
        <source>Alternate Text:</source>
        <translation>Alternativtext:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>MenuPrompts</name>
    <message>
        <source>Create a new HTML document..</source>
        <translation>Ein neues HTML-Dokument anlegen..</translation>
    </message>
    <message>
        <source>Open an existing HTML document..</source>
        <translation>Ein vorhandenes HTML-Dokument öffnen..</translation>
    </message>
    <message>
        <source>Open this file in the editor..</source>
        <translation>Diese Datei im Editor öffnen..</translation>
    </message>
    <message>
        <source>Reload the current file from disk and lose all changes..</source>
        <translation>Die aktuelle Datei neu von der Festplatte laden und alle Änderungen verwerfen..</translation>
    </message>
    <message>
        <source>Insert the contents of a file at the cursor..</source>
        <translation>Den Inhalt einer Datei an der Schreibmarke einfügen..</translation>
    </message>
    <message>
        <source>Save the current document to disk..</source>
        <translation>Das aktuelle Dokument speichern..</translation>
    </message>
    <message>
        <source>Save the current document under a new name..</source>
        <translation>Das aktuelle Dokument unter einem neuen Namen speichern..</translation>
    </message>
    <message>
        <source>Close Tamberly..</source>
        <translation>Tamberly schließen..</translation>
    </message>
    <message>
        <source>Add a new base folder (web site) to the Project View..</source>
        <translation>Einen neuen Basisordner (Website) zur Projektansicht hinzufügen..</translation>
    </message>
    <message>
        <source>Undo the last edit..</source>
        <translation>Die letzte Änderung rückgängig machen..</translation>
    </message>
    <message>
        <source>Copy selected text to the clipboard..</source>
        <translation>Markierten Text in die Zwischenablage kopieren..</translation>
    </message>
    <message>
        <source>Cut selected text to the clipboard..</source>
        <translation>Markierten Text in die Zwischenablage ausschneiden..</translation>
    </message>
    <message>
        <source>Paste text from the clipboard..</source>
        <translation>Text aus der Zwischenablage einfügen..</translation>
    </message>
    <message>
        <source>Removes selected text..</source>
        <translation>Entfernt den markierten Text..</translation>
    </message>
    <message>
        <source>Move selected file(s)/folder to the recycle bin..</source>
        <translation>Markierte Datei(en)/Ordner in den Papierkorb verschieben..</translation>
    </message>
    <message>
        <source>Select all text in the document..</source>
        <translation>Den ganzen Text des Dokuments markieren..</translation>
    </message>
    <message>
        <source>Toggles wrapping of long lines at the window edge..</source>
        <translation>Schaltet den Umbruch langer Zeilen am Fensterrand ein oder aus..</translation>
    </message>
    <message>
        <source>Insert the current time and date..</source>
        <translation>Die aktuelle Uhrzeit und das Datum einfügen..</translation>
    </message>
    <message>
        <source>Search the document for text..</source>
        <translation>Das Dokument nach Text durchsuchen..</translation>
    </message>
    <message>
        <source>Search for next instance of last find or replace..</source>
        <translation>Nach dem nächsten Vorkommen der letzten Suche oder Ersetzung suchen..</translation>
    </message>
    <message>
        <source>Search for text and replace it..</source>
        <translation>Text suchen und ersetzen..</translation>
    </message>
    <message>
        <source>Search every page of a site for text, and replace it..</source>
        <translation>Alle Seiten einer Site nach Text durchsuchen und ihn ersetzen..</translation>
    </message>
    <message>
        <source>Search every page in this folder for text, and replace it..</source>
        <translation>Alle Seiten dieses Ordners nach Text durchsuchen und ihn ersetzen..</translation>
    </message>
    <message>
        <source>Jump to a line number..</source>
        <translation>Zu einer Zeilennummer springen..</translation>
    </message>
    <message>
        <source>Change the selected text to upper case..</source>
        <translation>Den markierten Text in Großbuchstaben umwandeln..</translation>
    </message>
    <message>
        <source>Change the selected text to lower case..</source>
        <translation>Den markierten Text in Kleinbuchstaben umwandeln..</translation>
    </message>
    <message>
        <source>Toggles the file toolbar..</source>
        <translation>Blendet die Datei-Symbolleiste ein oder aus..</translation>
    </message>
    <message>
        <source>Toggles the tag toolbar..</source>
        <translation>Blendet die Tag-Symbolleiste ein oder aus..</translation>
    </message>
    <message>
        <source>Toggles whether I am visible..</source>
        <translation>Blendet mich ein oder aus..</translation>
    </message>
    <message>
        <source>Toggles the Project View..</source>
        <translation>Blendet die Projektansicht ein oder aus..</translation>
    </message>
    <message>
        <source>Place the Project View on the left, beside the editor..</source>
        <translation>Die Projektansicht links neben den Editor stellen..</translation>
    </message>
    <message>
        <source>Place the Project View at the top, above the editor..</source>
        <translation>Die Projektansicht oben über den Editor stellen..</translation>
    </message>
    <message>
        <source>Change the editor&apos;s settings and colors..</source>
        <translation>Die Einstellungen und Farben des Editors ändern..</translation>
    </message>
    <message>
        <source>Tag: &lt;SCRIPT&gt;  Info: Inserts a JavaScript block..</source>
        <translation>Tag: &lt;SCRIPT&gt;  Info: Fügt einen JavaScript-Block ein..</translation>
    </message>
    <message>
        <source>Tag: &lt;SCRIPT&gt;  Info: Inserts a VBScript block..</source>
        <translation>Tag: &lt;SCRIPT&gt;  Info: Fügt einen VBScript-Block ein..</translation>
    </message>
    <message>
        <source>Tag: &lt;STYLE&gt;   Info: Inserts a style sheet block..</source>
        <translation>Tag: &lt;STYLE&gt;   Info: Fügt einen Stylesheet-Block ein..</translation>
    </message>
    <message>
        <source>Tag: &lt;OL&gt;      Info: Turns the selected lines into a numbered list..</source>
        <translation>Tag: &lt;OL&gt;      Info: Macht aus den markierten Zeilen eine nummerierte Liste..</translation>
    </message>
    <message>
        <source>Tag: &lt;UL&gt;      Info: Turns the selected lines into a bulleted list..</source>
        <translation>Tag: &lt;UL&gt;      Info: Macht aus den markierten Zeilen eine Aufzählung..</translation>
    </message>
    <message>
        <source>Show the help contents..</source>
        <translation>Den Inhalt der Hilfe zeigen..</translation>
    </message>
    <message>
        <source>Show the version and the links of Tamberly..</source>
        <translation>Die Version und die Links von Tamberly zeigen..</translation>
    </message>
    <message>
        <source>Indents selected text +1</source>
        <translation>Rückt den markierten Text um +1 ein</translation>
    </message>
    <message>
        <source>Indents selected text -1</source>
        <translation>Rückt den markierten Text um -1 ein</translation>
    </message>
    <message>
        <source>Clear the icons kept for the file list..</source>
        <translation>Die für die Dateiliste gespeicherten Symbole löschen..</translation>
    </message>
    <message>
        <source>Tag: &lt;B&gt;      Info: Renders text in Bold</source>
        <translation>Tag: &lt;B&gt;      Info: Zeigt Text fett</translation>
    </message>
    <message>
        <source>Tag: &lt;I&gt;      Info: Renders text in Italics</source>
        <translation>Tag: &lt;I&gt;      Info: Zeigt Text kursiv</translation>
    </message>
    <message>
        <source>Tag: &lt;U&gt;      Info: Underlines text</source>
        <translation>Tag: &lt;U&gt;      Info: Unterstreicht Text</translation>
    </message>
    <message>
        <source>Tag: &lt;STRIKE&gt; Info: Draws a line through text</source>
        <translation>Tag: &lt;STRIKE&gt; Info: Streicht Text durch</translation>
    </message>
    <message>
        <source>Tag: &lt;SUB&gt;    Info: Renders text as a subscript</source>
        <translation>Tag: &lt;SUB&gt;    Info: Zeigt Text tiefgestellt</translation>
    </message>
    <message>
        <source>Tag: &lt;SUP&gt;    Info: Renders text as a superscript</source>
        <translation>Tag: &lt;SUP&gt;    Info: Zeigt Text hochgestellt</translation>
    </message>
    <message>
        <source>Tag: &lt;BLINK&gt;  Info: Makes text blink (Netscape only)</source>
        <translation>Tag: &lt;BLINK&gt;  Info: Lässt Text blinken (nur Netscape)</translation>
    </message>
    <message>
        <source>Tag: &lt;MARQUEE&gt; Info: Scrolls text across the page (Internet Explorer only)</source>
        <translation>Tag: &lt;MARQUEE&gt; Info: Lässt Text über die Seite laufen (nur Internet Explorer)</translation>
    </message>
    <message>
        <source>Tag: &lt;BIG&gt;    Info: Renders text one size larger</source>
        <translation>Tag: &lt;BIG&gt;    Info: Zeigt Text eine Stufe größer</translation>
    </message>
    <message>
        <source>Tag: &lt;SMALL&gt;  Info: Renders text one size smaller</source>
        <translation>Tag: &lt;SMALL&gt;  Info: Zeigt Text eine Stufe kleiner</translation>
    </message>
    <message>
        <source>Tag: &lt;STRONG&gt; Info: Renders text with strong emphasis</source>
        <translation>Tag: &lt;STRONG&gt; Info: Zeigt Text stark betont</translation>
    </message>
    <message>
        <source>Tag: &lt;P&gt;       Info: Inserts a Double Line break and Starts a new paragraph..</source>
        <translation>Tag: &lt;P&gt;       Info: Fügt einen doppelten Zeilenumbruch ein und beginnt einen neuen Absatz..</translation>
    </message>
    <message>
        <source>Tag: &lt;CENTER&gt;  Info: Centers text and images..</source>
        <translation>Tag: &lt;CENTER&gt;  Info: Zentriert Text und Bilder..</translation>
    </message>
    <message>
        <source>Tag: &lt;PRE&gt;     Info: Shows text as typed, in a fixed font..</source>
        <translation>Tag: &lt;PRE&gt;     Info: Zeigt Text wie getippt, in einer Schrift fester Breite..</translation>
    </message>
    <message>
        <source>Tag: &lt;PLAINTEXT&gt; Info: Shows the rest of the page as plain text..</source>
        <translation>Tag: &lt;PLAINTEXT&gt; Info: Zeigt den Rest der Seite als reinen Text..</translation>
    </message>
    <message>
        <source>Tag: &lt;BLOCKQUOTE&gt; Info: Sets a quotation apart from the text..</source>
        <translation>Tag: &lt;BLOCKQUOTE&gt; Info: Setzt ein Zitat vom Text ab..</translation>
    </message>
    <message>
        <source>Tag: &lt;NOBR&gt;     Info: Turns off line breaking.</source>
        <translation>Tag: &lt;NOBR&gt;     Info: Schaltet den Zeilenumbruch ab.</translation>
    </message>
    <message>
        <source>Build an image tag with size and alignment..</source>
        <translation>Einen Bild-Tag mit Größe und Ausrichtung erstellen..</translation>
    </message>
    <message>
        <source>Build a new page skeleton step by step..</source>
        <translation>Schritt für Schritt ein neues Seitengerüst erstellen..</translation>
    </message>
    <message>
        <source>Build a font tag from fonts, sizes and colors..</source>
        <translation>Einen Font-Tag aus Schriften, Größen und Farben erstellen..</translation>
    </message>
    <message>
        <source>Pick a color and insert its value..</source>
        <translation>Eine Farbe wählen und ihren Wert einfügen..</translation>
    </message>
    <message>
        <source>Keep the Tamberly window above all others..</source>
        <translation>Das Tamberly-Fenster über allen anderen halten..</translation>
    </message>
    <message>
        <source>Comment out selected text.. Text will not be parsed by browser</source>
        <translation>Markierten Text auskommentieren.. Der Browser wertet den Text nicht aus</translation>
    </message>
    <message>
        <source>Tag: &lt;BR&gt;      Info: Inserts a single line break..</source>
        <translation>Tag: &lt;BR&gt;      Info: Fügt einen einfachen Zeilenumbruch ein..</translation>
    </message>
    <message>
        <source>Tag: &lt;HR&gt;      Info: Inserts a horizontal rule..</source>
        <translation>Tag: &lt;HR&gt;      Info: Fügt eine horizontale Linie ein..</translation>
    </message>
    <message>
        <source>Insert a literal greater then sign..</source>
        <translation>Ein Größer-als-Zeichen einfügen..</translation>
    </message>
    <message>
        <source>Insert a literal less then sign..</source>
        <translation>Ein Kleiner-als-Zeichen einfügen..</translation>
    </message>
    <message>
        <source>Insert a literal ampersand..</source>
        <translation>Ein kaufmännisches Und einfügen..</translation>
    </message>
    <message>
        <source>Insert a copyright sign..</source>
        <translation>Ein Copyright-Zeichen einfügen..</translation>
    </message>
    <message>
        <source>Insert a registered trade mark sign..</source>
        <translation>Ein Zeichen für eingetragene Marke einfügen..</translation>
    </message>
    <message>
        <source>Insert a pound sign..</source>
        <translation>Ein Pfundzeichen einfügen..</translation>
    </message>
    <message>
        <source>Insert a paragraph sign..</source>
        <translation>Ein Absatzzeichen einfügen..</translation>
    </message>
    <message>
        <source>Insert a space that never breaks a line..</source>
        <translation>Ein Leerzeichen einfügen, an dem nie umbrochen wird..</translation>
    </message>
    <message>
        <source>Show the folders inside this folder..</source>
        <translation>Die Ordner in diesem Ordner zeigen..</translation>
    </message>
    <message>
        <source>Hide the folders inside this folder..</source>
        <translation>Die Ordner in diesem Ordner ausblenden..</translation>
    </message>
    <message>
        <source>Rename this item..</source>
        <translation>Diesen Eintrag umbenennen..</translation>
    </message>
    <message>
        <source>Read the folders and files from disk again..</source>
        <translation>Die Ordner und Dateien neu von der Festplatte lesen..</translation>
    </message>
    <message>
        <source>Open this folder in the file manager..</source>
        <translation>Diesen Ordner in der Dateiverwaltung öffnen..</translation>
    </message>
    <message>
        <source>Upload this web site&apos;s files with the publisher..</source>
        <translation>Die Dateien dieser Website mit „Veröffentlichen“ hochladen..</translation>
    </message>
    <message>
        <source>Removes the base folder from the Project View. The folder is not deleted, just removed..</source>
        <translation>Entfernt den Basisordner aus der Projektansicht. Der Ordner wird nicht gelöscht, nur entfernt..</translation>
    </message>
    <message>
        <source>Create a new HTML file in this folder..</source>
        <translation>Eine neue HTML-Datei in diesem Ordner anlegen..</translation>
    </message>
    <message>
        <source>Create a new folder here..</source>
        <translation>Hier einen neuen Ordner anlegen..</translation>
    </message>
    <message>
        <source>Add a new base folder to the Project View..</source>
        <translation>Einen neuen Basisordner zur Projektansicht hinzufügen..</translation>
    </message>
    <message>
        <source>Saves the current file to this directory.. If the file has not been saved you will be prompted for a name..</source>
        <translation>Speichert die aktuelle Datei in diesem Verzeichnis.. Wurde die Datei noch nicht gespeichert, werden Sie nach einem Namen gefragt..</translation>
    </message>
    <message>
        <source>Cancels the current menu..</source>
        <translation>Schließt das aktuelle Menü..</translation>
    </message>
    <message>
        <source>Show a quick view of this file..</source>
        <translation>Eine Schnellansicht dieser Datei zeigen..</translation>
    </message>
    <message>
        <source>Insert a link to this file at the cursor..</source>
        <translation>Einen Link auf diese Datei an der Schreibmarke einfügen..</translation>
    </message>
    <message>
        <source>Show this image at its natural size..</source>
        <translation>Dieses Bild in seiner natürlichen Größe zeigen..</translation>
    </message>
    <message>
        <source>Link this style sheet in the document&apos;s head..</source>
        <translation>Dieses Stylesheet im Kopf des Dokuments verlinken..</translation>
    </message>
    <message>
        <source>Show the files as small icons..</source>
        <translation>Die Dateien als kleine Symbole zeigen..</translation>
    </message>
    <message>
        <source>Show the files as a list..</source>
        <translation>Die Dateien als Liste zeigen..</translation>
    </message>
    <message>
        <source>Show the files with their size, type and dates..</source>
        <translation>Die Dateien mit Größe, Typ und Datum zeigen..</translation>
    </message>
    <message>
        <source>Sort the files by name..</source>
        <translation>Die Dateien nach Namen sortieren..</translation>
    </message>
    <message>
        <source>Sort the files by size..</source>
        <translation>Die Dateien nach Größe sortieren..</translation>
    </message>
    <message>
        <source>Sort the files by type..</source>
        <translation>Die Dateien nach Typ sortieren..</translation>
    </message>
    <message>
        <source>Sort the files by their path in the site..</source>
        <translation>Die Dateien nach ihrem Pfad in der Site sortieren..</translation>
    </message>
    <message>
        <source>Create a new file in this folder..</source>
        <translation>Eine neue Datei in diesem Ordner anlegen..</translation>
    </message>
    <message>
        <source>Opens the page builder and saves the output file in this folder..</source>
        <translation>Öffnet den Seitengenerator und speichert die erzeugte Datei in diesem Ordner..</translation>
    </message>
    <message>
        <source>Redo the last edit undone..</source>
        <translation>Die zuletzt rückgängig gemachte Änderung wiederholen..</translation>
    </message>
</context>
<context>
    <name>Menus</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Öffnen</translation>
    </message>
    <message>
        <source>&amp;Revert</source>
        <translation>&amp;Zurücksetzen</translation>
    </message>
    <message>
        <source>&amp;Insert File</source>
        <translation>Datei &amp;einfügen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As</source>
        <translation>Speichern &amp;unter</translation>
    </message>
    <message>
        <source>New Base &amp;Folder</source>
        <translation>Neuer Basis&amp;ordner</translation>
    </message>
    <message>
        <source>Open in &amp;Browser</source>
        <translation>Im Bro&amp;wser öffnen</translation>
    </message>
    <message>
        <source>Clear &amp;Icon Cache</source>
        <translation>Symbol-&amp;Cache leeren</translation>
    </message>
    <message>
        <source>&amp;Sytax Re-Color</source>
        <translation>Syntax neu ein&amp;färben</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Alles &amp;markieren</translation>
    </message>
    <message>
        <source>Word &amp;Wrap</source>
        <translation>Zeilenum&amp;bruch</translation>
    </message>
    <message>
        <source>&amp;Time/Date</source>
        <translation>&amp;Uhrzeit/Datum</translation>
    </message>
    <message>
        <source>&amp;Indent	Tab</source>
        <translation>E&amp;inrücken	Tab</translation>
    </message>
    <message>
        <source>&amp;Outdent	Shift+Tab</source>
        <translation>Einzug &amp;verringern	Umschalt+Tab</translation>
    </message>
    <message>
        <source>&amp;Find..</source>
        <translation>&amp;Suchen..</translation>
    </message>
    <message>
        <source>Find &amp;Next..</source>
        <translation>&amp;Weitersuchen..</translation>
    </message>
    <message>
        <source>&amp;Replace..</source>
        <translation>Erse&amp;tzen..</translation>
    </message>
    <message>
        <source>Find in &amp;Site..</source>
        <translation>In der Site suc&amp;hen..</translation>
    </message>
    <message>
        <source>&amp;Goto Line</source>
        <translation>Gehe zu &amp;Zeile</translation>
    </message>
    <message>
        <source>UpperCas&amp;e</source>
        <translation>&amp;Großbuchstaben</translation>
    </message>
    <message>
        <source>&amp;LowerCase</source>
        <translation>Klei&amp;nbuchstaben</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;File Toolbar</source>
        <translation>&amp;Datei-Symbolleiste</translation>
    </message>
    <message>
        <source>&amp;Tag Toolbar</source>
        <translation>&amp;Tag-Symbolleiste</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>&amp;Statusleiste</translation>
    </message>
    <message>
        <source>&amp;Project View</source>
        <translation>&amp;Projektansicht</translation>
    </message>
    <message>
        <source>Keep On Top</source>
        <translation>Immer im Vordergrund</translation>
    </message>
    <message>
        <source>Project View Placement</source>
        <translation>Lage der Projektansicht</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Senkrecht</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Waagerecht</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;HTML</source>
        <translation>H&amp;TML</translation>
    </message>
    <message>
        <source>Text &amp;Attributes</source>
        <translation>&amp;Textattribute</translation>
    </message>
    <message>
        <source>&amp;Bold</source>
        <translation>&amp;Fett</translation>
    </message>
    <message>
        <source>&amp;Italic</source>
        <translation>&amp;Kursiv</translation>
    </message>
    <message>
        <source>&amp;Underline</source>
        <translation>&amp;Unterstrichen</translation>
    </message>
    <message>
        <source>&amp;Strike Through</source>
        <translation>&amp;Durchgestrichen</translation>
    </message>
    <message>
        <source>Su&amp;perScript</source>
        <translation>&amp;Hochgestellt</translation>
    </message>
    <message>
        <source>SubS&amp;cript</source>
        <translation>&amp;Tiefgestellt</translation>
    </message>
    <message>
        <source>Bi&amp;g</source>
        <translation>&amp;Größer</translation>
    </message>
    <message>
        <source>S&amp;mall</source>
        <translation>K&amp;leiner</translation>
    </message>
    <message>
        <source>Stron&amp;g</source>
        <translation>&amp;Stark betont</translation>
    </message>
    <message>
        <source>BLINK (Netscape 3.0+)</source>
        <translation>BLINK (Netscape 3.0+)</translation>
    </message>
    <message>
        <source>MARQUEE (IE 3.0+)</source>
        <translation>MARQUEE (IE 3.0+)</translation>
    </message>
    <message>
        <source>&amp;Paragraph Effects</source>
        <translation>&amp;Absatzformate</translation>
    </message>
    <message>
        <source>&amp;Paragraph</source>
        <translation>&amp;Absatz</translation>
    </message>
    <message>
        <source>&amp;No Line Breaks</source>
        <translation>&amp;Kein Zeilenumbruch</translation>
    </message>
    <message>
        <source>Pre &amp;Formatted</source>
        <translation>&amp;Vorformatiert</translation>
    </message>
    <message>
        <source>Plain &amp;Text</source>
        <translation>&amp;Nur Text</translation>
    </message>
    <message>
        <source>&amp;Block Quote</source>
        <translation>&amp;Blockzitat</translation>
    </message>
    <message>
        <source>&amp;Listing</source>
        <translation>Li&amp;sting</translation>
    </message>
    <message>
        <source>Cente&amp;r</source>
        <translation>&amp;Zentrieren</translation>
    </message>
    <message>
        <source>&amp;Lists</source>
        <translation>&amp;Listen</translation>
    </message>
    <message>
        <source>&amp;Ordered List</source>
        <translation>&amp;Nummerierte Liste</translation>
    </message>
    <message>
        <source>&amp;Bulleted List</source>
        <translation>&amp;Aufzählung</translation>
    </message>
    <message>
        <source>&amp;Defintion List</source>
        <translation>&amp;Definitionsliste</translation>
    </message>
    <message>
        <source>&amp;Colors</source>
        <translation>&amp;Farben</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>&amp;Misc.</source>
        <translation>&amp;Verschiedenes</translation>
    </message>
    <message>
        <source>&amp;JavaScript</source>
        <translation>&amp;JavaScript</translation>
    </message>
    <message>
        <source>&amp;VBScript</source>
        <translation>&amp;VBScript</translation>
    </message>
    <message>
        <source>Style &amp;Sheet</source>
        <translation>&amp;Stylesheet</translation>
    </message>
    <message>
        <source>&amp;Comment (&lt;!--)</source>
        <translation>&amp;Kommentar (&lt;!--)</translation>
    </message>
    <message>
        <source>&amp;Line Break (BR)	Ctrl+Enter</source>
        <translation>&amp;Zeilenumbruch (BR)	Strg+Eingabe</translation>
    </message>
    <message>
        <source>&amp;Horizontal Rule (HR)</source>
        <translation>&amp;Horizontale Linie (HR)</translation>
    </message>
    <message>
        <source>&gt; (&amp;&amp;gt;)</source>
        <translation>&gt; (&amp;&amp;gt;)</translation>
    </message>
    <message>
        <source>&lt; (&amp;&amp;lt;)</source>
        <translation>&lt; (&amp;&amp;lt;)</translation>
    </message>
    <message>
        <source>&amp;&amp; (&amp;&amp;amp;)</source>
        <translation>&amp;&amp; (&amp;&amp;amp;)</translation>
    </message>
    <message>
        <source>© (&amp;&amp;copy;)</source>
        <translation>© (&amp;&amp;copy;)</translation>
    </message>
    <message>
        <source>® (&amp;&amp;reg;)</source>
        <translation>® (&amp;&amp;reg;)</translation>
    </message>
    <message>
        <source>£ (&amp;&amp;pound;)</source>
        <translation>£ (&amp;&amp;pound;)</translation>
    </message>
    <message>
        <source>¶ (&amp;&amp;para;)</source>
        <translation>¶ (&amp;&amp;para;)</translation>
    </message>
    <message>
        <source>Non-Breaking Space (&amp;&amp;nbsp;)</source>
        <translation>Geschütztes Leerzeichen (&amp;&amp;nbsp;)</translation>
    </message>
    <message>
        <source>&amp;Builders</source>
        <translation>&amp;Generatoren</translation>
    </message>
    <message>
        <source>&amp;Page Builder</source>
        <translation>&amp;Seitengenerator</translation>
    </message>
    <message>
        <source>&amp;Image Builder</source>
        <translation>&amp;Bildgenerator</translation>
    </message>
    <message>
        <source>&amp;Font Builder</source>
        <translation>Sch&amp;riftgenerator</translation>
    </message>
    <message>
        <source>&amp;Color Picker</source>
        <translation>&amp;Farbwähler</translation>
    </message>
    <message>
        <source>&amp;Custom</source>
        <translation>&amp;Eigene</translation>
    </message>
    <message>
        <source>Custom Tag &amp;Editor</source>
        <translation>&amp;Editor für eigene Tags</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;What&apos;s This?</source>
        <translation>&amp;Was ist das?</translation>
    </message>
    <message>
        <source>On the &amp;Web</source>
        <translation>Im &amp;Netz</translation>
    </message>
    <message>
        <source>Web Authoring Resources</source>
        <translation>Hilfen für Web-Autoren</translation>
    </message>
    <message>
        <source>Netscape Creating Net Sites</source>
        <translation>Netscape: Websites erstellen</translation>
    </message>
    <message>
        <source>w3c HTML Specifications</source>
        <translation>HTML-Spezifikationen des W3C</translation>
    </message>
    <message>
        <source>Web Pages That &amp;Suck</source>
        <translation>Web Pages That &amp;Suck</translation>
    </message>
    <message>
        <source>Multi-Browser Tip Sheet</source>
        <translation>Tipps für mehrere Browser</translation>
    </message>
    <message>
        <source>Bandwidth Conservation Society(BCS)</source>
        <translation>Bandwidth Conservation Society (BCS)</translation>
    </message>
    <message>
        <source>Read &amp;Me..</source>
        <translation>&amp;Liesmich..</translation>
    </message>
    <message>
        <source>&amp;Tamberly Home Page</source>
        <translation>&amp;Tamberly-Homepage</translation>
    </message>
    <message>
        <source>&amp;About..</source>
        <translation>Ü&amp;ber..</translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>Wiederh&amp;olen</translation>
    </message>
    <message>
        <source>Recen&amp;t Files</source>
        <translation>&amp;Letzte Dateien</translation>
    </message>
    <message>
        <source>(No recent files)</source>
        <translation>(Keine zuletzt geöffneten Dateien)</translation>
    </message>
    <message>
        <source>&amp;Clear List</source>
        <translation>Liste &amp;leeren</translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <source>Program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>Allow multiple instances</source>
        <translation>Mehrere Instanzen erlauben</translation>
    </message>
    <message>
        <source>Clear icon cache when minimized</source>
        <translation>Symbol-Cache beim Minimieren leeren</translation>
    </message>
    <message>
        <source>Show startup screen</source>
        <translation>Startbild zeigen</translation>
    </message>
    <message>
        <source>Desktop shortcuts</source>
        <translation>Tastenkürzel des Desktops</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Load last opened file on startup</source>
        <translation>Zuletzt geöffnete Datei beim Start laden</translation>
    </message>
    <message>
        <source>Use template for new files</source>
        <translation>Vorlage für neue Dateien verwenden</translation>
    </message>
    <message>
        <source>Edit template</source>
        <translation>Vorlage bearbeiten</translation>
    </message>
    <message>
        <source>Save Files in Unix format</source>
        <translation>Dateien im Unix-Format speichern</translation>
    </message>
    <message>
        <source>Only show files with icons in Project View</source>
        <translation>In der Projektansicht nur Dateien mit Symbolen zeigen</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>File Toolbar</source>
        <translation>Datei-Symbolleiste</translation>
    </message>
    <message>
        <source>Tag Toolbar</source>
        <translation>Tag-Symbolleiste</translation>
    </message>
    <message>
        <source>Status Bar</source>
        <translation>Statusleiste</translation>
    </message>
    <message>
        <source>Project View</source>
        <translation>Projektansicht</translation>
    </message>
    <message>
        <source>Editor</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>Enable tag popups</source>
        <translation>Tag-Hinweise einschalten</translation>
    </message>
    <message>
        <source>Enable selection tag popups</source>
        <translation>Tag-Hinweise bei Markierung einschalten</translation>
    </message>
    <message>
        <source>Word Wrap</source>
        <translation>Zeilenumbruch</translation>
    </message>
    <message>
        <source>Auto Indent</source>
        <translation>Automatisch einrücken</translation>
    </message>
    <message>
        <source>Drag &amp; Drop Tags</source>
        <translation>Tags per Drag &amp; Drop</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Lowercase all filenames</source>
        <translation>Alle Dateinamen in Kleinbuchstaben</translation>
    </message>
    <message>
        <source>Prompt for statusbar text</source>
        <translation>Nach Statusleistentext fragen</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Insert HEIGHT and WIDTH</source>
        <translation>HEIGHT und WIDTH einfügen</translation>
    </message>
    <message>
        <source>Insert Image Size as ALT param</source>
        <translation>Bildgröße als ALT-Parameter einfügen</translation>
    </message>
    <message>
        <source>Set BORDER to 0</source>
        <translation>BORDER auf 0 setzen</translation>
    </message>
    <message>
        <source>Audio and Video</source>
        <translation>Audio und Video</translation>
    </message>
    <message>
        <source>Insert CONTROLS with video</source>
        <translation>CONTROLS bei Videos einfügen</translation>
    </message>
    <message>
        <source>Safety</source>
        <translation>Sicherheit</translation>
    </message>
    <message>
        <source>Ask before copying files</source>
        <translation>Vor dem Kopieren von Dateien fragen</translation>
    </message>
    <message>
        <source>Ask before moving files</source>
        <translation>Vor dem Verschieben von Dateien fragen</translation>
    </message>
    <message>
        <source>Ask before deleting files</source>
        <translation>Vor dem Löschen von Dateien fragen</translation>
    </message>
    <message>
        <source>Contains basic program settings.</source>
        <translation>Enthält die grundlegenden Programmeinstellungen.</translation>
    </message>
    <message>
        <source>When on, allows the program to run more then one time consecutively. When off, the program will activate any previous instance .</source>
        <translation>Eingeschaltet darf das Programm mehrmals gleichzeitig laufen. Ausgeschaltet holt es eine schon laufende Instanz nach vorn.</translation>
    </message>
    <message>
        <source>Tamberly will automatically clear the icons it has cached, freeing memory, when the program is minimized.</source>
        <translation>Tamberly leert beim Minimieren des Programms die zwischengespeicherten Symbole und gibt so Speicher frei.</translation>
    </message>
    <message>
        <source>Determines whether the Startup Splash screen will be shown.</source>
        <translation>Legt fest, ob beim Start das Startbild gezeigt wird.</translation>
    </message>
    <message>
        <source>The keys of other desktop programs: Ctrl+S saves, Ctrl+Shift+S saves as, Ctrl+F finds, Ctrl+H replaces and F5 re-colors the document. When off, Ctrl+S re-colors the document.</source>
        <translation>Die Tasten anderer Desktop-Programme: Strg+S speichert, Strg+Umschalt+S speichert unter, Strg+F sucht, Strg+H ersetzt und F5 färbt das Dokument neu ein. Ausgeschaltet färbt Strg+S das Dokument neu ein.</translation>
    </message>
    <message>
        <source>Contains options for how files should be handled.</source>
        <translation>Enthält Optionen zum Umgang mit Dateien.</translation>
    </message>
    <message>
        <source>The last file opened in the editor will be re-loaded at startup. This can lag load time, when editing big files..</source>
        <translation>Die zuletzt im Editor geöffnete Datei wird beim Start wieder geladen. Bei großen Dateien kann das den Start verzögern..</translation>
    </message>
    <message>
        <source>Use a template when creating new files.</source>
        <translation>Beim Anlegen neuer Dateien eine Vorlage verwenden.</translation>
    </message>
    <message>
        <source>Click to edit the new file template..</source>
        <translation>Klicken, um die Vorlage für neue Dateien zu bearbeiten..</translation>
    </message>
    <message>
        <source>New files will be saved in Unix Format, with LF line ends. A file you open is saved with the line ends it already has.</source>
        <translation>Neue Dateien werden im Unix-Format mit LF-Zeilenenden gespeichert. Eine geöffnete Datei behält beim Speichern ihre Zeilenenden.</translation>
    </message>
    <message>
        <source>Files that do not have associated icons will not be shown in the Project View.</source>
        <translation>Dateien ohne zugeordnetes Symbol werden in der Projektansicht nicht gezeigt.</translation>
    </message>
    <message>
        <source>Configure the main window layout.</source>
        <translation>Die Aufteilung des Hauptfensters einstellen.</translation>
    </message>
    <message>
        <source>The file toolbar(Toolbar #1) will be visible when this option is checked.</source>
        <translation>Die Datei-Symbolleiste (Symbolleiste 1) ist sichtbar, wenn diese Option angekreuzt ist.</translation>
    </message>
    <message>
        <source>The tag toolbar(Toolbar #2) will be visible when this option in checked.</source>
        <translation>Die Tag-Symbolleiste (Symbolleiste 2) ist sichtbar, wenn diese Option angekreuzt ist.</translation>
    </message>
    <message>
        <source>The statusbar will be visible when this option is checked.</source>
        <translation>Die Statusleiste ist sichtbar, wenn diese Option angekreuzt ist.</translation>
    </message>
    <message>
        <source>The Project View(Explorer Window) will be visible when this option is checked.</source>
        <translation>Die Projektansicht (Explorer-Fenster) ist sichtbar, wenn diese Option angekreuzt ist.</translation>
    </message>
    <message>
        <source>Modify the editors appearance.</source>
        <translation>Das Aussehen des Editors ändern.</translation>
    </message>
    <message>
        <source>Tag Popups are tooltip windows that give Tag Information while your typing.</source>
        <translation>Tag-Hinweise sind kleine Fenster, die beim Tippen Informationen zum Tag geben.</translation>
    </message>
    <message>
        <source>Tag Popups will be shown when you select a tag with the mouse or keyboard.</source>
        <translation>Tag-Hinweise erscheinen, wenn Sie einen Tag mit Maus oder Tastatur markieren.</translation>
    </message>
    <message>
        <source>Long lines will automatically wrap.</source>
        <translation>Lange Zeilen werden automatisch umbrochen.</translation>
    </message>
    <message>
        <source>Text will automatically be indent to your previous tab position. Auto Indent also recognizes java script brackets({}) and indents accordingly.</source>
        <translation>Text wird automatisch bis zur vorigen Tabulatorposition eingerückt. Das automatische Einrücken erkennt auch JavaScript-Klammern ({}) und rückt entsprechend ein.</translation>
    </message>
    <message>
        <source>Drag &amp; Drop Tags allow you to Drag files from the Project View into the editor, inserting the correct tag.</source>
        <translation>Mit Tags per Drag &amp; Drop ziehen Sie Dateien aus der Projektansicht in den Editor, der passende Tag wird eingefügt.</translation>
    </message>
    <message>
        <source>Modify Drag &amp; Drop link tag options.</source>
        <translation>Optionen für Link-Tags per Drag &amp; Drop ändern.</translation>
    </message>
    <message>
        <source>All filenames will converted to lower case before inserting tags. The publisher will always lowercase filenames when uploading.</source>
        <translation>Alle Dateinamen werden vor dem Einfügen von Tags in Kleinbuchstaben umgewandelt. Beim Hochladen schreibt „Veröffentlichen“ Dateinamen immer klein.</translation>
    </message>
    <message>
        <source>You will be prompted for a statusbar phrase to use when the mouse hangs over the link.</source>
        <translation>Sie werden nach einem Text für die Statusleiste gefragt, der erscheint, wenn die Maus über dem Link steht.</translation>
    </message>
    <message>
        <source>Modify Drag &amp; Drop Image tag options.</source>
        <translation>Optionen für Bild-Tags per Drag &amp; Drop ändern.</translation>
    </message>
    <message>
        <source>The Height and Width of the images will be querried and automatically inserted into the tag.</source>
        <translation>Höhe und Breite der Bilder werden ermittelt und automatisch in den Tag eingefügt.</translation>
    </message>
    <message>
        <source>The size of the image in KBs will be inserted as the ALT paramater of the IMG tag.</source>
        <translation>Die Größe des Bildes in KB wird als ALT-Parameter des IMG-Tags eingefügt.</translation>
    </message>
    <message>
        <source>The BORDER paramater will be set to 0 when inserting images.</source>
        <translation>Beim Einfügen von Bildern wird der Parameter BORDER auf 0 gesetzt.</translation>
    </message>
    <message>
        <source>Modify Drag &amp; Drop Multimedia tag options..</source>
        <translation>Optionen für Multimedia-Tags per Drag &amp; Drop ändern..</translation>
    </message>
    <message>
        <source>Video&apos;s will have a play/pause and stop button.</source>
        <translation>Videos erhalten eine Wiedergabe-/Pause- und eine Stopp-Schaltfläche.</translation>
    </message>
    <message>
        <source>Tamberly has safety levels when moving, copying or deleting files from the Project View.</source>
        <translation>Tamberly fragt auf Wunsch nach, bevor Dateien in der Projektansicht verschoben, kopiert oder gelöscht werden.</translation>
    </message>
    <message>
        <source>You will be prompted before a file is copied.</source>
        <translation>Sie werden gefragt, bevor eine Datei kopiert wird.</translation>
    </message>
    <message>
        <source>You will be prompted before a file is moved.</source>
        <translation>Sie werden gefragt, bevor eine Datei verschoben wird.</translation>
    </message>
    <message>
        <source>You will be prompted before a file is deleted to the Recycle Bin.</source>
        <translation>Sie werden gefragt, bevor eine Datei in den Papierkorb gelöscht wird.</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Configuration</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>Einstellen</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>File Types</source>
        <translation>Dateitypen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>Ü&amp;bernehmen</translation>
    </message>
    <message>
        <source>Let the mouse hang over an item to get a description of what that option does.</source>
        <translation>Lassen Sie die Maus über einem Eintrag stehen, um zu lesen, was die Option bewirkt.</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Enable Color Codes</source>
        <translation>Farbcodes einschalten</translation>
    </message>
    <message>
        <source>Color Codes</source>
        <translation>Farbcodes</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>Vorschau:</translation>
    </message>
    <message>
        <source>When you double click a file in the project view, the file will be opened with it&apos;s associated program. Unless it&apos;s an HTML file or you have the files extension listed here. You can add files by typing the extension and clicking &apos;Add&apos;.</source>
        <translation>Ein Doppelklick auf eine Datei in der Projektansicht öffnet sie mit dem ihr zugeordneten Programm, außer es ist eine HTML-Datei oder ihre Endung steht hier. Sie fügen eine Endung hinzu, indem Sie sie eintippen und auf „Hinzufügen“ klicken.</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Extensions:</source>
        <translation>Endungen:</translation>
    </message>
    <message>
        <source>Error Loading Fonts..</source>
        <translation>Fehler beim Laden der Schriften..</translation>
    </message>
    <message>
        <source>Font Error</source>
        <translation>Schriftfehler</translation>
    </message>
</context>
<context>
    <name>ProjectMenus</name>
    <message>
        <source>&amp;Expand</source>
        <translation>&amp;Aufklappen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>L&amp;öschen</translation>
    </message>
    <message>
        <source>Re&amp;name</source>
        <translation>&amp;Umbenennen</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>Aktualisie&amp;ren</translation>
    </message>
    <message>
        <source>&amp;Explore</source>
        <translation>Im &amp;Dateimanager öffnen</translation>
    </message>
    <message>
        <source>&amp;Find in Folder..</source>
        <translation>Im Ordner &amp;suchen..</translation>
    </message>
    <message>
        <source>&amp;Publish</source>
        <translation>&amp;Veröffentlichen</translation>
    </message>
    <message>
        <source>Publish C&amp;hanged Files</source>
        <translation>&amp;Geänderte Dateien veröffentlichen</translation>
    </message>
    <message>
        <source>Remove &amp;Base Folder</source>
        <translation>&amp;Basisordner entfernen</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;HTML File</source>
        <translation>&amp;HTML-Datei</translation>
    </message>
    <message>
        <source>&amp;Folder</source>
        <translation>&amp;Ordner</translation>
    </message>
    <message>
        <source>&amp;Base Folder</source>
        <translation>&amp;Basisordner</translation>
    </message>
    <message>
        <source>&amp;Save File Here</source>
        <translation>Datei &amp;hier speichern</translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation>&amp;Eigenschaften</translation>
    </message>
    <message>
        <source>&amp;Cancel..</source>
        <translation>Abbre&amp;chen..</translation>
    </message>
    <message>
        <source>Open in &amp;Editor</source>
        <translation>Im &amp;Editor öffnen</translation>
    </message>
    <message>
        <source>Open w/ &amp;Association</source>
        <translation>Mit &amp;zugeordnetem Programm öffnen</translation>
    </message>
    <message>
        <source>&amp;QuickView</source>
        <translation>&amp;Schnellansicht</translation>
    </message>
    <message>
        <source>Quick &amp;Publish</source>
        <translation>Schnell &amp;veröffentlichen</translation>
    </message>
    <message>
        <source>Insert &amp;Link</source>
        <translation>&amp;Link einfügen</translation>
    </message>
    <message>
        <source>&amp;View Image</source>
        <translation>&amp;Bild ansehen</translation>
    </message>
    <message>
        <source>Link to &amp;Style Sheet</source>
        <translation>Als S&amp;tylesheet verlinken</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Umbenennen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Abbre&amp;chen</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Small Icons</source>
        <translation>&amp;Kleine Symbole</translation>
    </message>
    <message>
        <source>&amp;List</source>
        <translation>&amp;Liste</translation>
    </message>
    <message>
        <source>&amp;Details</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>Arrange &amp;Icons</source>
        <translation>&amp;Symbole anordnen</translation>
    </message>
    <message>
        <source>By &amp;Name</source>
        <translation>Nach &amp;Name</translation>
    </message>
    <message>
        <source>By &amp;Size</source>
        <translation>Nach &amp;Größe</translation>
    </message>
    <message>
        <source>By &amp;Type</source>
        <translation>Nach &amp;Typ</translation>
    </message>
    <message>
        <source>By &amp;Modified</source>
        <translation>Nach &amp;Änderung</translation>
    </message>
    <message>
        <source>File &amp;Filter</source>
        <translation>Datei&amp;filter</translation>
    </message>
    <message>
        <source>&amp;New File</source>
        <translation>&amp;Neue Datei</translation>
    </message>
    <message>
        <source>&amp;Page Builder Here..</source>
        <translation>Seiten&amp;generator hier..</translation>
    </message>
    <message>
        <source>&amp;Move</source>
        <translation>&amp;Verschieben</translation>
    </message>
    <message>
        <source>&amp;Collapse</source>
        <translation>&amp;Zuklappen</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>Recovery</name>
    <message>
        <source>an earlier run</source>
        <translation>einem früheren Lauf</translation>
    </message>
    <message>
        <source>(a part of the page was removed)</source>
        <translation>(ein Teil der Seite wurde entfernt)</translation>
    </message>
    <message>
        <source>%1 was being saved when the editor stopped, and may hold only part of its new text.<byte value="xd"/>
A complete copy of the text that was being saved was kept.<byte value="xd"/>
Put it back into %1?</source>
        <translation>%1 wurde gerade gespeichert, als der Editor endete, und enthält vielleicht nur einen Teil des neuen Textes.<byte value="xd"/>
Eine vollständige Kopie des Textes, der gespeichert wurde, ist erhalten.<byte value="xd"/>
Sie in %1 zurückschreiben?</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>An error occured while saving file.</source>
        <translation>Beim Speichern der Datei ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Recover the unsaved changes of %1 from %2?<byte value="xd"/>
<byte value="xd"/>
The page would read:<byte value="xd"/>
%3<byte value="xd"/>
<byte value="xd"/>
Yes recovers them, No discards them, Cancel keeps them aside unused.</source>
        <translation>Die nicht gespeicherten Änderungen an %1 von %2 wiederherstellen?<byte value="xd"/>
<byte value="xd"/>
Die Seite würde lauten:<byte value="xd"/>
%3<byte value="xd"/>
<byte value="xd"/>
Ja stellt sie wieder her, Nein verwirft sie, Abbrechen legt sie ungenutzt beiseite.</translation>
    </message>
    <message>
        <source>Recovered the unsaved changes of %1</source>
        <translation>Die nicht gespeicherten Änderungen an %1 wurden wiederhergestellt</translation>
    </message>
    <message>
        <source>Unsaved changes of %1 from an earlier run no longer fit the file; kept in %2</source>
        <translation>Nicht gespeicherte Änderungen an %1 aus einem früheren Lauf passen nicht mehr zur Datei; aufbewahrt in %2</translation>
    </message>
</context>
<context>
    <name>RichEdit</name>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
</context>
<context>
    <name>SearchDialog</name>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Replace..</source>
        <translation>Ersetzen..</translation>
    </message>
    <message>
        <source>Find..</source>
        <translation>Suchen..</translation>
    </message>
    <message>
        <source>Find what:</source>
        <translation>Suchen nach:</translation>
    </message>
    <message>
        <source>Replace with:</source>
        <translation>Ersetzen durch:</translation>
    </message>
    <message>
        <source>Remove or clear remembered texts</source>
        <translation>Gemerkte Texte entfernen oder leeren</translation>
    </message>
    <message>
        <source>&amp;Remove	Del</source>
        <translation>&amp;Entfernen	Entf</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>&amp;Leeren</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>The text to find</source>
        <translation>Der zu suchende Text</translation>
    </message>
    <message>
        <source>The text that replaces each one found</source>
        <translation>Der Text, der jeden Fund ersetzt</translation>
    </message>
    <message>
        <source>Start from &amp;top</source>
        <translation>Von &amp;oben beginnen</translation>
    </message>
    <message>
        <source>Match &amp;Case</source>
        <translation>Groß-/&amp;Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>Match &amp;Whole Word</source>
        <translation>Nur &amp;ganze Wörter</translation>
    </message>
    <message>
        <source>Regular e&amp;xpression</source>
        <translation>Regulärer &amp;Ausdruck</translation>
    </message>
    <message>
        <source>The text to find is a regular expression; in the replacement \1 to \9 stand for its groups, \0 for the whole hit, \n for a line end</source>
        <translation>Der zu suchende Text ist ein regulärer Ausdruck; in der Ersetzung stehen \1 bis \9 für seine Gruppen, \0 für den ganzen Fund, \n für ein Zeilenende</translation>
    </message>
    <message>
        <source>The text to find is a regular expression</source>
        <translation>Der zu suchende Text ist ein regulärer Ausdruck</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Ersetzen</translation>
    </message>
    <message>
        <source>Replace &amp;All</source>
        <translation>Alle e&amp;rsetzen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Search String not found.<byte value="xd"/>
<byte value="xd"/>
Close Dialog?</source>
        <translation>Suchtext nicht gefunden.<byte value="xd"/>
<byte value="xd"/>
Dialog schließen?</translation>
    </message>
    <message>
        <source>%1 replaced</source>
        <translation>%1 ersetzt</translation>
    </message>
    <message>
        <source>Search String not found.</source>
        <translation>Suchtext nicht gefunden.</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Loading %1</source>
        <translation>%1 wird geladen</translation>
    </message>
    <message>
        <source>Loading %1...</source>
        <translation>%1 wird geladen...</translation>
    </message>
    <message>
        <source>AutoTag file was not found..</source>
        <translation>Die AutoTag-Datei wurde nicht gefunden..</translation>
    </message>
    <message>
        <source>Adding Custom Colors....</source>
        <translation>Eigene Farben werden hinzugefügt....</translation>
    </message>
    <message>
        <source>Loading Custom Tags..</source>
        <translation>Eigene Tags werden geladen..</translation>
    </message>
    <message>
        <source>Adding base directory structure....</source>
        <translation>Basisordner werden eingelesen....</translation>
    </message>
    <message>
        <source>Loaded in %1 seconds</source>
        <translation>Geladen in %1 Sekunden</translation>
    </message>
    <message>
        <source>You are currently running the publisher. Would you like to close it also?</source>
        <translation>„Veröffentlichen“ läuft gerade. Möchten Sie es ebenfalls schließen?</translation>
    </message>
    <message>
        <source>Publisher</source>
        <translation>Veröffentlichen</translation>
    </message>
</context>
<context>
    <name>StatusBar</name>
    <message>
        <source> Line: 0%1 </source>
        <translation> Zeile: 0%1 </translation>
    </message>
    <message>
        <source> Line: %1 </source>
        <translation> Zeile: %1 </translation>
    </message>
    <message>
        <source>Line Number</source>
        <translation>Zeilennummer</translation>
    </message>
    <message>
        <source>Format Monitor</source>
        <translation>Formatanzeige</translation>
    </message>
    <message>
        <source>Encoding</source>
        <translation>Zeichenkodierung</translation>
    </message>
    <message>
        <source>Line Ends</source>
        <translation>Zeilenenden</translation>
    </message>
</context>
<context>
    <name>Toolbar</name>
    <message>
        <source>Create a New file</source>
        <translation>Eine neue Datei anlegen</translation>
    </message>
    <message>
        <source>Open an existing file.</source>
        <translation>Eine vorhandene Datei öffnen.</translation>
    </message>
    <message>
        <source>Save the Current file to disk</source>
        <translation>Die aktuelle Datei speichern</translation>
    </message>
    <message>
        <source>View page in Browser</source>
        <translation>Seite im Browser ansehen</translation>
    </message>
    <message>
        <source>Cut Selected Text</source>
        <translation>Markierten Text ausschneiden</translation>
    </message>
    <message>
        <source>Copy Selected text</source>
        <translation>Markierten Text kopieren</translation>
    </message>
    <message>
        <source>Paste text</source>
        <translation>Text einfügen</translation>
    </message>
    <message>
        <source>Delete Selected Text</source>
        <translation>Markierten Text löschen</translation>
    </message>
    <message>
        <source>Undo last edit</source>
        <translation>Letzte Änderung rückgängig machen</translation>
    </message>
    <message>
        <source>Invoke What&apos;s This? Help</source>
        <translation>Direkthilfe „Was ist das?“ aufrufen</translation>
    </message>
    <message>
        <source>Toggle Project View</source>
        <translation>Projektansicht ein- oder ausblenden</translation>
    </message>
    <message>
        <source>Comment &lt;!--</source>
        <translation>Kommentar &lt;!--</translation>
    </message>
    <message>
        <source>Line Break &lt;BR&gt;</source>
        <translation>Zeilenumbruch &lt;BR&gt;</translation>
    </message>
    <message>
        <source>Horizontal Rule &lt;HR&gt;</source>
        <translation>Horizontale Linie &lt;HR&gt;</translation>
    </message>
    <message>
        <source>Font Builder</source>
        <translation>Schriftgenerator</translation>
    </message>
    <message>
        <source>Color Code</source>
        <translation>Farbcode</translation>
    </message>
    <message>
        <source>Image Builder</source>
        <translation>Bildgenerator</translation>
    </message>
    <message>
        <source>Page Builder</source>
        <translation>Seitengenerator</translation>
    </message>
    <message>
        <source>Bold &lt;B&gt;</source>
        <translation>Fett &lt;B&gt;</translation>
    </message>
    <message>
        <source>Italics &lt;i&gt;</source>
        <translation>Kursiv &lt;i&gt;</translation>
    </message>
    <message>
        <source>Underline &lt;U&gt;</source>
        <translation>Unterstrichen &lt;U&gt;</translation>
    </message>
    <message>
        <source>Center &lt;CENTER&gt;</source>
        <translation>Zentriert &lt;CENTER&gt;</translation>
    </message>
    <message>
        <source>Drag to move the tag toolbar</source>
        <translation>Ziehen, um die Tag-Symbolleiste zu verschieben</translation>
    </message>
</context>
<context>
    <name>WindowParts</name>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>Project View</source>
        <translation>Projektansicht</translation>
    </message>
    <message>
        <source>The base folders and their folders</source>
        <translation>Die Basisordner und ihre Ordner</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>The files of the folder chosen in the Project View</source>
        <translation>Die Dateien des in der Projektansicht gewählten Ordners</translation>
    </message>
    <message>
        <source>The files with their size, type and dates</source>
        <translation>Die Dateien mit Größe, Typ und Datum</translation>
    </message>
    <message>
        <source>File Toolbar</source>
        <translation>Datei-Symbolleiste</translation>
    </message>
    <message>
        <source>Buttons for files and editing</source>
        <translation>Schaltflächen für Dateien und Bearbeitung</translation>
    </message>
    <message>
        <source>Tag Toolbar</source>
        <translation>Tag-Symbolleiste</translation>
    </message>
    <message>
        <source>Buttons that insert tags and open the builders</source>
        <translation>Schaltflächen, die Tags einfügen und die Generatoren öffnen</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>How far the current task has come</source>
        <translation>Wie weit die laufende Aufgabe ist</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Line Number</source>
        <translation>Zeilennummer</translation>
    </message>
    <message>
        <source>Format Monitor</source>
        <translation>Formatanzeige</translation>
    </message>
    <message>
        <source>Status Bar</source>
        <translation>Statusleiste</translation>
    </message>
</context>
</TS>
