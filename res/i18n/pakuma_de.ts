<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>About</name>
    <message>
        <source>About Pakuma</source>
        <translation>Über Pakuma</translation>
    </message>
    <message>
        <source>Pakuma Version %1</source>
        <translation>Pakuma Version %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>support:</source>
        <translation>Support:</translation>
    </message>
    <message>
        <source>sales:</source>
        <translation>Vertrieb:</translation>
    </message>
</context>
<context>
    <name>BoxSettings</name>
    <message>
        <source>Height of the box&apos;s front edge in pixels.</source>
        <translation>Höhe der vorderen Kante der Box in Pixeln.</translation>
    </message>
    <message>
        <source>Height of the spine&apos;s far edge, percent of the total height.</source>
        <translation>Höhe der hinteren Kante des Rückens, in Prozent der Gesamthöhe.</translation>
    </message>
    <message>
        <source>Height of the front&apos;s far edge, percent of the total height.</source>
        <translation>Höhe der hinteren Kante der Vorderseite, in Prozent der Gesamthöhe.</translation>
    </message>
    <message>
        <source>Width of the spine face in pixels.</source>
        <translation>Breite des Rückens in Pixeln.</translation>
    </message>
    <message>
        <source>Width of the front face in pixels.</source>
        <translation>Breite der Vorderseite in Pixeln.</translation>
    </message>
    <message>
        <source>Length of the shadow&apos;s run in pixels.</source>
        <translation>Länge des Schattenwurfs in Pixeln.</translation>
    </message>
    <message>
        <source>Shadow angle in degrees.</source>
        <translation>Schattenwinkel in Grad.</translation>
    </message>
    <message>
        <source>Darkness of the shadow, 0 to 255.</source>
        <translation>Dunkelheit des Schattens, 0 bis 255.</translation>
    </message>
    <message>
        <source>Height of the reflection in pixels.</source>
        <translation>Höhe der Spiegelung in Pixeln.</translation>
    </message>
    <message>
        <source>Strength of the reflection, 0 to 255.</source>
        <translation>Stärke der Spiegelung, 0 bis 255.</translation>
    </message>
    <message>
        <source>Draw no shadow.</source>
        <translation>Keinen Schatten zeichnen.</translation>
    </message>
    <message>
        <source>Draw no reflection.</source>
        <translation>Keine Spiegelung zeichnen.</translation>
    </message>
</context>
<context>
    <name>Hyperlink</name>
    <message>
        <source>The operating system is out
of memory or resources.</source>
        <translation>Dem Betriebssystem fehlt es an
Speicher oder Ressourcen.</translation>
    </message>
    <message>
        <source>The specified file was not found.</source>
        <translation>Die angegebene Datei wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The specified path was not found.</source>
        <translation>Der angegebene Pfad wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The operating system denied
access to the specified file.</source>
        <translation>Das Betriebssystem hat den Zugriff
auf die angegebene Datei verweigert.</translation>
    </message>
    <message>
        <source>There was not enough memory to complete the operation.</source>
        <translation>Der Speicher reichte nicht aus, um den Vorgang abzuschließen.</translation>
    </message>
    <message>
        <source>The .EXE file is invalid
(non-Win32 .EXE or error in .EXE image).</source>
        <translation>Die .EXE-Datei ist ungültig
(keine Win32-.EXE oder Fehler im .EXE-Abbild).</translation>
    </message>
    <message>
        <source>A sharing violation occurred. </source>
        <translation>Es ist eine Freigabeverletzung aufgetreten. </translation>
    </message>
    <message>
        <source>The filename association is
incomplete or invalid.</source>
        <translation>Die Dateinamenzuordnung ist
unvollständig oder ungültig.</translation>
    </message>
    <message>
        <source>The DDE transaction could not
be completed because the request timed out.</source>
        <translation>Die DDE-Transaktion konnte nicht
abgeschlossen werden, da bei der Anforderung eine Zeitüberschreitung auftrat.</translation>
    </message>
    <message>
        <source>The DDE transaction failed.</source>
        <translation>Die DDE-Transaktion ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The DDE transaction could not
be completed because other DDE transactions
were being processed.</source>
        <translation>Die DDE-Transaktion konnte nicht
abgeschlossen werden, da gerade andere DDE-Transaktionen
verarbeitet wurden.</translation>
    </message>
    <message>
        <source>There is no application associated
with the given filename extension.</source>
        <translation>Der angegebenen Dateinamenerweiterung
ist keine Anwendung zugeordnet.</translation>
    </message>
    <message>
        <source>The specified dynamic-link library was not found.</source>
        <translation>Die angegebene Dynamic Link Library (DLL) wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Unknown Error (%1) occurred.</source>
        <translation>Ein unbekannter Fehler (%1) ist aufgetreten.</translation>
    </message>
    <message>
        <source>Unable to open hyperlink:

</source>
        <translation>Der Hyperlink kann nicht geöffnet werden:

</translation>
    </message>
</context>
<context>
    <name>ImageFormat</name>
    <message>
        <source>BMP - Windows Bitmap</source>
        <translation>BMP - Windows-Bitmap</translation>
    </message>
    <message>
        <source>JPG - JPEG Files</source>
        <translation>JPG - JPEG-Dateien</translation>
    </message>
    <message>
        <source>PNG - Portable Network Graphics</source>
        <translation>PNG - Portable Network Graphics</translation>
    </message>
    <message>
        <source>GIF - Compuserve GIF</source>
        <translation>GIF - Compuserve-GIF</translation>
    </message>
    <message>
        <source>WEBP - WebP Image</source>
        <translation>WEBP - WebP-Bild</translation>
    </message>
    <message>
        <source>TIF - Tagged Image File Format</source>
        <translation>TIF - Tagged Image File Format</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation>%1 oder %2</translation>
    </message>
</context>
<context>
    <name>LoadProblem</name>
    <message>
        <source>file missing</source>
        <translation>Datei fehlt</translation>
    </message>
    <message>
        <source>a FIFO, not a regular file</source>
        <translation>ein FIFO, keine reguläre Datei</translation>
    </message>
    <message>
        <source>a device, not a regular file</source>
        <translation>ein Gerät, keine reguläre Datei</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine reguläre Datei</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>nicht lesbar</translation>
    </message>
    <message>
        <source>not an image</source>
        <translation>kein Bild</translation>
    </message>
    <message>
        <source>unsupported format</source>
        <translation>nicht unterstütztes Format</translation>
    </message>
    <message>
        <source>larger than the memory limit</source>
        <translation>größer als die Speichergrenze</translation>
    </message>
    <message>
        <source>damaged BMP data</source>
        <translation>beschädigte BMP-Daten</translation>
    </message>
    <message>
        <source>damaged JPEG data</source>
        <translation>beschädigte JPEG-Daten</translation>
    </message>
    <message>
        <source>damaged PNG data</source>
        <translation>beschädigte PNG-Daten</translation>
    </message>
    <message>
        <source>damaged GIF data</source>
        <translation>beschädigte GIF-Daten</translation>
    </message>
    <message>
        <source>damaged WebP data</source>
        <translation>beschädigte WebP-Daten</translation>
    </message>
    <message>
        <source>damaged TIFF data</source>
        <translation>beschädigte TIFF-Daten</translation>
    </message>
    <message>
        <source>damaged colour profile</source>
        <translation>beschädigtes Farbprofil</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Can&apos;t load the right image!</source>
        <translation>Das rechte Bild kann nicht geladen werden!</translation>
    </message>
    <message>
        <source>Can&apos;t load the left image!</source>
        <translation>Das linke Bild kann nicht geladen werden!</translation>
    </message>
    <message>
        <source>Only partial image will be saved!</source>
        <translation>Es wird nur ein Teil des Bildes gespeichert!</translation>
    </message>
    <message>
        <source>Can&apos;t load the top image!</source>
        <translation>Das Bild der Oberseite kann nicht geladen werden!</translation>
    </message>
</context>
<context>
    <name>Panel</name>
    <message>
        <source>Set Images</source>
        <translation>Bilder festlegen</translation>
    </message>
    <message>
        <source>Save as New Preset</source>
        <translation>Neue Vorgabe</translation>
    </message>
    <message>
        <source>Delete the Selected</source>
        <translation>Auswahl löschen</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Box Size</source>
        <translation>Boxgröße</translation>
    </message>
    <message>
        <source>Total Height</source>
        <translation>Ges.-Höhe</translation>
    </message>
    <message>
        <source>Left Percentage</source>
        <translation>Prozent links</translation>
    </message>
    <message>
        <source>Right Percentage</source>
        <translation>Prozent rechts</translation>
    </message>
    <message>
        <source>Save Pakuma Image</source>
        <translation>Boxbild speichern</translation>
    </message>
    <message>
        <source>Left Width</source>
        <translation>Breite li.</translation>
    </message>
    <message>
        <source>Right Width</source>
        <translation>Breite re.</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Vorg.</translation>
    </message>
    <message>
        <source>Use Shadow</source>
        <translation>Mit Schatten</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Schatten</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Wkl.</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>Intensität</translation>
    </message>
    <message>
        <source>Use Reflection</source>
        <translation>Mit Spiegelung</translation>
    </message>
    <message>
        <source>Reflection</source>
        <translation>Spiegelung</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>The saved presets; Apply sets the one chosen</source>
        <translation>Die gespeicherten Vorgaben; „OK“ übernimmt die gewählte</translation>
    </message>
    <message>
        <source>Save the current settings as a new preset</source>
        <translation>Aktuelle Einstellungen als neue Vorgabe speichern</translation>
    </message>
    <message>
        <source>Delete the chosen preset</source>
        <translation>Gewählte Vorgabe löschen</translation>
    </message>
    <message>
        <source>Set the sliders to the chosen preset</source>
        <translation>Schieberegler auf die gewählte Vorgabe setzen</translation>
    </message>
    <message>
        <source>Set the spine image</source>
        <translation>Rückenbild festlegen</translation>
    </message>
    <message>
        <source>Set the front cover image</source>
        <translation>Titelbild festlegen</translation>
    </message>
    <message>
        <source>Spine image</source>
        <translation>Rückenbild</translation>
    </message>
    <message>
        <source>The spine image; drop an image here to set it</source>
        <translation>Das Rückenbild; zum Festlegen ein Bild hier ablegen</translation>
    </message>
    <message>
        <source>Front cover image</source>
        <translation>Titelbild</translation>
    </message>
    <message>
        <source>The front cover image; drop an image here to set it</source>
        <translation>Das Titelbild; zum Festlegen ein Bild hier ablegen</translation>
    </message>
    <message>
        <source>Save the box picture to a file</source>
        <translation>Boxbild in eine Datei speichern</translation>
    </message>
    <message>
        <source>Draw the banded shadow left of the box</source>
        <translation>Abgestuften Schatten links der Box zeichnen</translation>
    </message>
    <message>
        <source>Draw the reflection below the box</source>
        <translation>Spiegelung unter der Box zeichnen</translation>
    </message>
    <message>
        <source>Pakuma</source>
        <translation>Pakuma</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>a slider&apos;s name: its group&apos;s title, then its label</comment>
        <translation>%2 (%1)</translation>
    </message>
</context>
<context>
    <name>PresetNameDialog</name>
    <message>
        <source>Save Preset</source>
        <translation>Vorgabe speichern</translation>
    </message>
    <message>
        <source>Please input a name for the new preset:</source>
        <translation>Namen für die neue Vorgabe eingeben:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The name is duplicated!</source>
        <translation>Der Name ist bereits vergeben!</translation>
    </message>
</context>
<context>
    <name>Presets</name>
    <message>
        <source>the file is larger than 64 MiB, too large for a preset file</source>
        <translation>die Datei ist größer als 64 MiB und damit zu groß für eine Vorgabendatei</translation>
    </message>
    <message>
        <source>another program keeps the preset file locked</source>
        <translation>ein anderes Programm hält die Vorgabendatei gesperrt</translation>
    </message>
    <message>
        <source>the wait for the preset file was cancelled</source>
        <translation>das Warten auf die Vorgabendatei wurde abgebrochen</translation>
    </message>
    <message>
        <source>A preset name can&apos;t be empty!</source>
        <translation>Ein Vorgabename darf nicht leer sein!</translation>
    </message>
    <message>
        <source>A preset name can&apos;t contain &quot;]&quot;, &quot;=&quot; or a line break!</source>
        <translation>Ein Vorgabename darf weder &quot;]&quot; noch &quot;=&quot; noch einen Zeilenumbruch enthalten!</translation>
    </message>
</context>
<context>
    <name>SaveDialog</name>
    <message>
        <source>JPEG &amp;quality:</source>
        <translation>JPEG-&amp;Qualität:</translation>
    </message>
    <message>
        <source>JPEG quality</source>
        <translation>JPEG-Qualität</translation>
    </message>
    <message>
        <source>JPEG quality from 0 to 100: higher keeps more detail in larger files</source>
        <translation>JPEG-Qualität von 0 bis 100: höhere Werte erhalten mehr Details, ergeben aber größere Dateien</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Schnell</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Best</source>
        <translation>Beste</translation>
    </message>
    <message>
        <source>PNG &amp;compression:</source>
        <translation>PNG-&amp;Kompression:</translation>
    </message>
    <message>
        <source>PNG compression</source>
        <translation>PNG-Kompression</translation>
    </message>
    <message>
        <source>How hard a PNG is compressed: the pixels are the same; Best makes the smallest files and takes the longest</source>
        <translation>Wie stark eine PNG-Datei komprimiert wird: Die Pixel bleiben gleich; „Beste“ erzeugt die kleinsten Dateien und dauert am längsten</translation>
    </message>
</context>
<context>
    <name>SaveProblem</name>
    <message>
        <source>nothing has been rendered yet</source>
        <translation>es wurde noch nichts gerendert</translation>
    </message>
    <message>
        <source>the box picture is empty or too large to save</source>
        <translation>das Boxbild ist leer oder zu groß zum Speichern</translation>
    </message>
    <message>
        <source>the picture is too large to save</source>
        <translation>das Bild ist zu groß zum Speichern</translation>
    </message>
    <message>
        <source>not enough memory for a %1 × %2 picture</source>
        <translation>nicht genügend Speicher für ein Bild von %1 × %2</translation>
    </message>
    <message>
        <source>standard output took only part of the picture</source>
        <translation>die Standardausgabe hat nur einen Teil des Bildes angenommen</translation>
    </message>
    <message>
        <source>no image format has this file name&apos;s extension</source>
        <translation>zur Erweiterung dieses Dateinamens gibt es kein Bildformat</translation>
    </message>
    <message>
        <source>there is no picture to write</source>
        <translation>es gibt kein Bild zum Schreiben</translation>
    </message>
    <message>
        <source>a WebP picture holds at most %1 pixels a side; this one is %2 x %3</source>
        <translation>ein WebP-Bild hat höchstens %1 Pixel pro Seite; dieses hat %2 x %3</translation>
    </message>
    <message>
        <source>it is a FIFO, not a regular file</source>
        <translation>es ist ein FIFO, keine reguläre Datei</translation>
    </message>
    <message>
        <source>it is a device, not a regular file</source>
        <translation>es ist ein Gerät, keine reguläre Datei</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>the data could not be encoded</source>
        <translation>die Daten konnten nicht kodiert werden</translation>
    </message>
</context>
<context>
    <name>View3D</name>
    <message>
        <source>distance: the camera would be inside or beside this box; at least %1</source>
        <translation>distance: die Kamera läge in oder neben dieser Box; mindestens %1</translation>
    </message>
    <message>
        <source>%1 must be from %2 to %3, not %4</source>
        <translation>%1 muss im Bereich %2 bis %3 liegen, nicht %4</translation>
    </message>
    <message>
        <source>%1 must be a whole number, not %2</source>
        <translation>%1 muss eine ganze Zahl sein, nicht %2</translation>
    </message>
    <message>
        <source>box: every side must be a positive number</source>
        <translation>box: jede Seite muss eine positive Zahl sein</translation>
    </message>
    <message>
        <source>box: the longest side may be at most %1 times the shortest</source>
        <translation>box: die längste Seite darf höchstens %1-mal so lang sein wie die kürzeste</translation>
    </message>
</context>
<context>
    <name>View3DPanel</name>
    <message>
        <source>Top picture</source>
        <translation>Bild der Oberseite</translation>
    </message>
    <message>
        <source>The top face&apos;s picture; without one the top carries on the front picture&apos;s top row</source>
        <translation>Das Bild der Oberseite; ohne eines setzt die Oberseite die oberste Pixelzeile des Vorderseitenbilds fort</translation>
    </message>
    <message>
        <source>3D View</source>
        <translation>3D-Ansicht</translation>
    </message>
    <message>
        <source>Show the box as an object seen by a camera, turned and tilted, its top in sight; the far-edge percentages and face widths do not apply meanwhile</source>
        <translation>Die Box als Objekt aus Sicht einer Kamera zeigen, gedreht und geneigt, mit sichtbarer Oberseite; die Prozentwerte der hinteren Kanten und die Seitenbreiten gelten währenddessen nicht</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Oberseite</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Set top picture</source>
        <translation>Bild der Oberseite festlegen</translation>
    </message>
    <message>
        <source>Choose the picture for the box&apos;s top face</source>
        <translation>Bild für die Oberseite der Box wählen</translation>
    </message>
    <message>
        <source>Turn</source>
        <translation>Drehung</translation>
    </message>
    <message>
        <source>Turn the box from its front face on (0°) to its spine face on (90°)</source>
        <translation>Die Box von gerader Sicht auf die Vorderseite (0°) bis zu gerader Sicht auf den Rücken (90°) drehen</translation>
    </message>
    <message>
        <source>Tilt</source>
        <translation>Neigung</translation>
    </message>
    <message>
        <source>Raise the eye above the box&apos;s mid height (above 0° the top shows) or lower it</source>
        <translation>Den Blickpunkt über die halbe Höhe der Box heben (über 0° ist die Oberseite zu sehen) oder senken</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Abstand</translation>
    </message>
    <message>
        <source>How far the eye is from the box&apos;s centre, in box heights: nearer gives a steeper perspective</source>
        <translation>Abstand des Blickpunkts von der Mitte der Box, in Boxhöhen: Näher ergibt eine stärkere Perspektive</translation>
    </message>
    <message>
        <source>Shading</source>
        <translation>Schattierung</translation>
    </message>
    <message>
        <source>How much a light from above, front left darkens or lightens the spine and the top</source>
        <translation>Wie stark ein Licht von oben vorn links den Rücken und die Oberseite abdunkelt oder aufhellt</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>Can&apos;t save the image file!</source>
        <translation>Die Bilddatei kann nicht gespeichert werden!</translation>
    </message>
    <message>
        <source>there is no box picture yet: set both images first</source>
        <translation>es gibt noch kein Boxbild: bitte zuerst beide Bilder festlegen</translation>
    </message>
    <message>
        <source>All Files (%1) (*)</source>
        <translation>Alle Dateien (%1) (*)</translation>
    </message>
    <message>
        <source>Please set images first!</source>
        <translation>Bitte zuerst Bilder festlegen!</translation>
    </message>
    <message>
        <source>Can&apos;t support this file format. Please select a file with format of %1.</source>
        <translation>Dieses Dateiformat wird nicht unterstützt. Bitte eine Datei im Format %1 wählen.</translation>
    </message>
    <message>
        <source>&amp;Live Preview</source>
        <translation>&amp;Live-Vorschau</translation>
    </message>
    <message>
        <source>Redraw the box while a slider is dragged</source>
        <translation>Box neu zeichnen, während ein Schieberegler gezogen wird</translation>
    </message>
    <message>
        <source>Live Preview skips redraws: each takes %1 ms</source>
        <translation>Live-Vorschau lässt Neuzeichnungen aus: Jede dauert %1 ms</translation>
    </message>
    <message>
        <source>Another program is using the preset file. Waiting for it...</source>
        <translation>Ein anderes Programm verwendet die Vorgabendatei. Warten auf Freigabe...</translation>
    </message>
    <message>
        <source>Can&apos;t read the presets in %1:
%2</source>
        <translation>Die Vorgaben in %1 können nicht gelesen werden:
%2</translation>
    </message>
    <message>
        <source>The preset %1 is no longer in the preset file!</source>
        <translation>Die Vorgabe %1 ist nicht mehr in der Vorgabendatei!</translation>
    </message>
    <message>
        <source>Can&apos;t mark the preset %1 as current!
%2</source>
        <translation>Die Vorgabe %1 kann nicht als aktuell markiert werden!
%2</translation>
    </message>
    <message>
        <source>Preset &quot;default&quot; should not be deleted!</source>
        <translation>Die Vorgabe &quot;default&quot; darf nicht gelöscht werden!</translation>
    </message>
    <message>
        <source>Can&apos;t delete the preset %1!
%2</source>
        <translation>Die Vorgabe %1 kann nicht gelöscht werden!
%2</translation>
    </message>
    <message>
        <source>The preset %1 is deleted!</source>
        <translation>Die Vorgabe %1 wurde gelöscht!</translation>
    </message>
    <message>
        <source>Can&apos;t save preset!
%1</source>
        <translation>Die Vorgabe kann nicht gespeichert werden!
%1</translation>
    </message>
    <message>
        <source>The name is duplicated!</source>
        <translation>Der Name ist bereits vergeben!</translation>
    </message>
    <message>
        <source>Reading the face images...</source>
        <translation>Die Seitenbilder werden gelesen...</translation>
    </message>
    <message>
        <source>&amp;Transparent Background</source>
        <translation>&amp;Transparenter Hintergrund</translation>
    </message>
    <message>
        <source>Save %1 pictures with a transparent background</source>
        <translation>Bilder im Format %1 mit transparentem Hintergrund speichern</translation>
    </message>
    <message>
        <source>True &amp;Perspective</source>
        <translation>Echte &amp;Perspektive</translation>
    </message>
    <message>
        <source>Map each face&apos;s picture in perspective, its far half narrower than its near half</source>
        <translation>Das Bild jeder Seite perspektivisch abbilden, die hintere Hälfte schmaler als die vordere</translation>
    </message>
    <message>
        <source>3D View</source>
        <translation>3D-Ansicht</translation>
    </message>
    <message>
        <source>Can&apos;t show the preset &quot;%1&quot; in 3D!
%2</source>
        <translation>Die Vorgabe &quot;%1&quot; kann nicht in 3D angezeigt werden!
%2</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Save	Ctrl+S</source>
        <translation>&amp;Speichern	Ctrl+S</translation>
    </message>
    <message>
        <source>Save the active document</source>
        <translation>Aktives Dokument speichern</translation>
    </message>
    <message>
        <source>Export &amp;Full Picture...</source>
        <translation>&amp;Gesamtbild exportieren...</translation>
    </message>
    <message>
        <source>Save the whole box picture, whatever the window&apos;s size</source>
        <translation>Das ganze Boxbild speichern, unabhängig von der Fenstergröße</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents</source>
        <translation>Anwendung beenden; fragt, ob Dokumente gespeichert werden sollen</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>&amp;Statusleiste</translation>
    </message>
    <message>
        <source>Show or hide the status bar</source>
        <translation>Statusleiste ein- oder ausblenden</translation>
    </message>
    <message>
        <source>S&amp;mooth Edges</source>
        <translation>Kanten &amp;glätten</translation>
    </message>
    <message>
        <source>Average the face images and smooth the box&apos;s slanted edges</source>
        <translation>Die Seitenbilder mitteln und die schrägen Kanten der Box glätten</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About Pakuma...</source>
        <translation>Ü&amp;ber Pakuma...</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright</source>
        <translation>Programminformationen, Versionsnummer und Copyright anzeigen</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Box picture</source>
        <translation>Boxbild</translation>
    </message>
    <message>
        <source>The box picture as Save writes it; drop one or two images here to set the faces</source>
        <translation>Das Boxbild, wie „Speichern“ es schreibt; zum Festlegen der Seiten ein oder zwei Bilder hier ablegen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
</TS>
