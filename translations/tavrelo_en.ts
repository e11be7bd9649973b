<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja_JP">
<context>
    <name>AccessibleNames</name>
    <message>
        <source>左 %1</source>
        <translation>left %1</translation>
    </message>
    <message>
        <source>右 %1</source>
        <translation>right %1</translation>
    </message>
    <message>
        <source>下 %1</source>
        <translation>bottom %1</translation>
    </message>
    <message>
        <source>上 %1</source>
        <translation>top %1</translation>
    </message>
    <message>
        <source>空き</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>鏡 右上がり</source>
        <translation>mirror rising to the right</translation>
    </message>
    <message>
        <source>鏡 右下がり</source>
        <translation>mirror falling to the right</translation>
    </message>
    <message>
        <source>終</source>
        <translation>Go</translation>
    </message>
    <message>
        <source>%1, %2 %3</source>
        <translation>%1, %2 %3</translation>
    </message>
    <message>
        <source>%1 から %2</source>
        <translation>%1 sees %2</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>nobody</translation>
    </message>
    <message>
        <source>未入力</source>
        <translation>not entered</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 の座標 %2</source>
        <translation>%1&apos;s coordinates: %2</translation>
    </message>
    <message>
        <source>経過時間 %1</source>
        <translation>elapsed time %1</translation>
    </message>
    <message>
        <source>盤</source>
        <translation>board</translation>
    </message>
    <message>
        <source>新しい問題が始まりました。</source>
        <translation>A new puzzle has begun.</translation>
    </message>
    <message>
        <source>左</source>
        <translation>left</translation>
    </message>
    <message>
        <source>右</source>
        <translation>right</translation>
    </message>
    <message>
        <source>下</source>
        <translation>bottom</translation>
    </message>
    <message>
        <source>上</source>
        <translation>top</translation>
    </message>
    <message>
        <source>もう解けています</source>
        <translation>already solved</translation>
    </message>
    <message>
        <source>ふさがっています</source>
        <translation>occupied</translation>
    </message>
    <message>
        <source>消せる鏡がありません</source>
        <translation>no mirror to erase</translation>
    </message>
    <message>
        <source>鏡を選ぶと消せます</source>
        <translation>choose a mirror to erase</translation>
    </message>
    <message>
        <source>人か鏡を選んでください</source>
        <translation>choose a person or a mirror</translation>
    </message>
    <message>
        <source>消せるのは作成中だけです</source>
        <translation>Delete erases only while building</translation>
    </message>
    <message>
        <source>Ａ の座標が未入力です</source>
        <translation>Ａ&apos;s coordinates are not entered</translation>
    </message>
    <message>
        <source>%1 %2，座標 %3</source>
        <translation>%1 %2, numbering %3</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1 を選択</source>
        <translation>%1 chosen</translation>
    </message>
    <message>
        <source>ほかの窓が開いています</source>
        <translation>Another window is open</translation>
    </message>
    <message>
        <source>作成中は新しい問題になりません</source>
        <translation>No new puzzle while one is being made</translation>
    </message>
    <message>
        <source>このボタンでは置けません</source>
        <translation>That button puts nothing</translation>
    </message>
    <message>
        <source>その道具は作成中だけです</source>
        <translation>That tool is for making puzzles only</translation>
    </message>
    <message>
        <source>周りのマスには置けません</source>
        <translation>Nothing goes on the border</translation>
    </message>
</context>
<context>
    <name>tavrelo::Form1</name>
    <message>
        <source>アルファベットや鏡をセットしましょう。<byte value="xd"/>
できたら「終」をクリックしてください。</source>
        <translation>Put A to E and the mirrors on the board.<byte value="xd"/>
When you have finished, click Go.</translation>
    </message>
    <message>
        <source>アルファベットをすべてセットしてください。</source>
        <translation>Put all of A to E on the board first.</translation>
    </message>
    <message>
        <source>[OK]をクリックして，誰かに解かせましょう。</source>
        <translation>Click OK, then let someone else solve it.</translation>
    </message>
    <message>
        <source>作成</source>
        <comment>the title of the creation mode&apos;s boxes</comment>
        <translation>Build a Puzzle</translation>
    </message>
    <message>
        <source>ゲーム</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>開始</source>
        <translation>New Game</translation>
    </message>
    <message>
        <source>作成</source>
        <comment>menu item</comment>
        <translation>Build a Puzzle</translation>
    </message>
    <message>
        <source>一覧</source>
        <comment>menu item</comment>
        <translation>Best Times</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>レベル</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>軸</source>
        <translation>Axes</translation>
    </message>
    <message>
        <source>評価</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>答え合わせ</source>
        <translation>Check the Answer</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>説明</source>
        <translation>How to Play</translation>
    </message>
    <message>
        <source>一覧</source>
        <translation>Best</translation>
    </message>
    <message>
        <source>作成</source>
        <translation>Build</translation>
    </message>
    <message>
        <source>ポルテカ１b (Tavrelo)</source>
        <extracomment>The main window&apos;s caption: the game&apos;s own name stays in it.</extracomment>
        <translation>Tavrelo</translation>
    </message>
    <message>
        <source>終</source>
        <translation>Go</translation>
    </message>
    <message>
        <source>正解</source>
        <translation>Correct</translation>
    </message>
    <message>
        <source>おめでとう！&#x3000;正解です。</source>
        <translation>Congratulations! You solved it.</translation>
    </message>
    <message>
        <source>座標誤答</source>
        <translation>Wrong Coordinates</translation>
    </message>
    <message>
        <source>残念です！ 座標が，%1ヵ所間違っています。</source>
        <translation>Sorry! Wrong coordinates: %1.</translation>
    </message>
    <message>
        <source>位置誤答</source>
        <translation>Wrong Views</translation>
    </message>
    <message>
        <source>残念です！ 周りの位置が， %2ヵ所間違っています。</source>
        <translation>Sorry! Wrong views: %2.</translation>
    </message>
    <message>
        <source>両方誤答</source>
        <translation>Both Wrong</translation>
    </message>
    <message>
        <source>残念です！ 座標が，%1ヶ所，周りの位置が， %2ヵ所間違っています。</source>
        <translation>Sorry! Wrong coordinates: %1. Wrong views: %2.</translation>
    </message>
</context>
<context>
    <name>tavrelo::Form2</name>
    <message>
        <source>ポルテカ1b</source>
        <translation>Tavrelo</translation>
    </message>
    <message>
        <source>ゲームの説明</source>
        <translation>How to Play</translation>
    </message>
    <message>
        <source>  水色の８×８ますの鏡の国です。その中にＡさんからＥさんの５人と両面鏡が数枚置いてあります。紫色のところには，そこからのぞくと見える人が書いてあります。これをヒントに，どこにＡからＥがあるか当てるパズルです。(初級は両面鏡３枚，中級８枚，上級１３枚です。）</source>
        <translation>This is a land of mirrors: an 8 × 8 grid of light blue squares where five people, A to E, hide among a few two-sided mirrors. Each purple square around the edge shows who you would see looking in from there. From these views, work out where A to E stand. (Easy has 3 mirrors, Mid 8, Hard 13.)</translation>
    </message>
    <message>
        <source>&#x3000;「開始」をクリックすると，ゲームが始まります。ＡからＥを置いていきます。ＡからＥは，右のボタンで切り替えます。Aを置くとき，もう１度Ａの場所をクリックすると，座標入力画面になります。座標を入れて「終了」をクリックすると元の画面に戻ります。また，座標を「１～８」と「－４から３」とに切り替えることができます。ＡからＥ全て置き，座標を入れたら「評価」をクリックします。正解か間違いかが表示されます。正解のときは次に成績「一覧｣が表示され，いい成績だと名前が入力できます。「作成」をクリックすると問題が作れます。ＡからＥと両面鏡を置きます。級は鏡の枚数で決められます。なお，メニューでも操作ができます。</source>
        <translation>Click Start to begin a game, then put A to E on the board, choosing each with the buttons on the right. Click the chosen person&apos;s square again to open the keypad: type the coordinates and click Done to return. The 1～8 button switches the numbering to -4 to 3 and back. Once A to E are all placed with their coordinates, click Test to see whether you are right. If you are, the best times follow, and a good time earns your name a place. Click Build to set a puzzle yourself: put A to E and the mirrors; the number of mirrors sets the level. The menus do all this too.</translation>
    </message>
    <message>
        <source>&#x3000;評価の仕方は，座標チェックと位置チェックがあります。座標チェックは，置いた位置と入力した座標が正しいか調べます。位置チェックは，紫色のところからのぞいて見える見え方が，問題と同じかどうか調べます。両方正解でクリアです。違っていたら，違う座標の個数や違っている場所の個数が表示されます。</source>
        <translation>Test makes two checks. The coordinate check: do the coordinates you typed match the squares where you put each person? The view check: does every purple square see the same as in the puzzle? Pass both to win. If not, you are told how many coordinates and how many views are wrong.</translation>
    </message>
    <message>
        <source>&#x3000;操作方法・・・ＡからＥは，左クリックで置き，移動したいときは，移動したいところで左クリックする。ＡからＥの切り替えは，右のボタンで。&#x3000;&#x3000;鏡は，左クリックで表示，右クリックで消去。鏡の向きの切り替えは右下のボタンで。</source>
        <translation>Controls: left-click a square to put the chosen person there, or to move them there; the buttons on the right choose A to E. Mirrors: left-click to put one, right-click to remove it; the buttons at the lower right choose which way it faces.</translation>
    </message>
    <message>
        <source>戻る</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>ポルテカ2</source>
        <translation>Tavrelo: How to Play</translation>
    </message>
    <message>
        <source>キー操作: Tab で盤へ。矢印で移動，Space か Enter で置く，もう一度で座標入力，Enter で入力終了。A から E で人を選び，T で経過時間，縁のますで Space を押すとその辺の見え方を読みます。F10 でメニュー，Escape で閉じます。</source>
        <translation>Keys: Tab reaches the board. The arrows move, Space or Enter puts, again opens the keypad, Enter there finishes. A to E choose a person, T tells the time, Space on an edge cell reads that side. F10 opens the menu, Escape closes.</translation>
    </message>
</context>
<context>
    <name>tavrelo::Form3</name>
    <message>
        <source>ほかに起動しているゲームの保存が終わるのを待っています。</source>
        <translation>Waiting for another running copy of the game to finish saving.</translation>
    </message>
    <message>
        <source>成績一覧</source>
        <translation>Top Five</translation>
    </message>
    <message>
        <source>戻る</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>初期化</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>あなたの記録</source>
        <translation>Your times</translation>
    </message>
    <message>
        <source>今回の記録</source>
        <translation>This game</translation>
    </message>
    <message>
        <source>結果一覧</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>成績一覧のファイルに書き込めませんでした。</source>
        <translation>The best times file could not be written to.</translation>
    </message>
    <message>
        <source>今回の記録は保存できません。</source>
        <translation>This game&apos;s time cannot be saved.</translation>
    </message>
    <message>
        <source>成績一覧のファイルを開けませんでした。</source>
        <translation>The best times file could not be opened.</translation>
    </message>
    <message>
        <source>今回は記録の保存も初期化もできません。</source>
        <translation>For now, times can be neither saved nor reset.</translation>
    </message>
    <message>
        <source>%1番です。名前を入力して下さい。</source>
        <extracomment>%1 is the place, a blank before its digit.</extracomment>
        <translation>You&apos;re number%1! Enter your name:</translation>
    </message>
    <message>
        <source>成績一覧の名前と時間を消去しますか？</source>
        <translation>Erase every name and time from the best times?</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>成績一覧を保存できませんでした。</source>
        <translation>The best times could not be saved.</translation>
    </message>
    <message>
        <source>ここです！</source>
        <translation>That&apos;s you!</translation>
    </message>
    <message>
        <source>成績一覧</source>
        <comment>the title of the boxes about the ranking file</comment>
        <translation>Best Times</translation>
    </message>
    <message>
        <source>あなたの記録 %1位 %2</source>
        <translation>your times, number %1: %2</translation>
    </message>
    <message>
        <source>今回の記録 %1</source>
        <translation>this game: %1</translation>
    </message>
    <message>
        <source>%1位 %2 %3</source>
        <translation>number %1, %2, %3</translation>
    </message>
    <message>
        <source>名前なし</source>
        <translation>no name</translation>
    </message>
    <message>
        <source>ほかに起動しているゲームで先に保存された記録が５位までを占めたため、今回の記録は成績一覧に入りませんでした。</source>
        <translation>Times that another running copy of the game saved first now hold all five places, so this time is not among the best times.</translation>
    </message>
</context>
<context>
    <name>tavrelo::Form4</name>
    <message>
        <source>消去</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>次へ</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>座標入力</source>
        <translation>Coordinates</translation>
    </message>
    <message>
        <source>%1の座標を入力しなさい。</source>
        <translation>Enter %1&apos;s coordinates.</translation>
    </message>
    <message>
        <source>数が，範囲外です。</source>
        <translation>That number is out of range.</translation>
    </message>
    <message>
        <source>入力エラー</source>
        <translation>Input Error</translation>
    </message>
    <message>
        <source>%1 の x 座標</source>
        <translation>%1&apos;s x coordinate</translation>
    </message>
    <message>
        <source>%1 の y 座標</source>
        <translation>%1&apos;s y coordinate</translation>
    </message>
    <message>
        <source>空</source>
        <translation>empty</translation>
    </message>
</context>
<context>
    <name>tavrelo::Level</name>
    <message>
        <source>初級</source>
        <translation>Easy</translation>
    </message>
    <message>
        <source>開始：初級</source>
        <translation>Start: Easy</translation>
    </message>
    <message>
        <source>中級</source>
        <translation>Mid</translation>
    </message>
    <message>
        <source>開始：中級</source>
        <translation>Start: Mid</translation>
    </message>
    <message>
        <source>上級</source>
        <translation>Hard</translation>
    </message>
    <message>
        <source>開始：上級</source>
        <translation>Start: Hard</translation>
    </message>
</context>
<context>
    <name>tavrelo::RankingFile</name>
    <message>
        <source>レコードの位置を指定できないファイルです</source>
        <translation>Not a regular file: its records cannot be reached by position</translation>
    </message>
    <message>
        <source>名前を変換できません（%1 の変換器がありません）</source>
        <translation>Names cannot be converted (there is no converter for %1)</translation>
    </message>
    <message>
        <source>大きすぎるファイルです（%1 バイト）。</source>
        <translation>The file is too large (%1 bytes).</translation>
    </message>
    <message>
        <source>他のユーザーも書き換えられるフォルダです。</source>
        <translation>Other users can change this folder.</translation>
    </message>
    <message>
        <source>ホームフォルダがわかりません。</source>
        <translation>The home folder is not known.</translation>
    </message>    <message>
        <source>ほかに起動しているゲームが保存を終えません。</source>
        <translation>Another running copy of the game does not finish saving.</translation>
    </message>
</context>
<context>
    <name>tavrelo::UnkeptTimes</name>
    <message>
        <source>成績一覧を保存するフォルダを用意できませんでした。</source>
        <translation>The folder for the best times could not be set up.</translation>
    </message>
    <message>
        <source>記録は保存されません。</source>
        <translation>Times will not be saved.</translation>
    </message>
    <message>
        <source>成績一覧</source>
        <translation>Best Times</translation>
    </message>
</context>
</TS>
