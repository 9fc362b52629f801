// Message tables: Languages of Asia: Chinese in both scripts, Hindi, Japanese and Korean.
// Every table translates the same messages in the same order, keeping their
// format placeholders in order and their leading and trailing line ends and
// blanks.
#include "localization/Translation.h"

namespace pelorn {

ChineseSimplified::ChineseSimplified()
{
    addPair("Formatted  %s\n", L"已格式化  %s\n");
    addPair("Unchanged  %s\n", L"未更改  %s\n");
    addPair("Directory  %s\n", L"目录  %s\n");
    addPair("Exclude  %s\n", L"排除  %s\n");
    addPair("Exclude (unmatched)  %s\n", L"排除（无匹配）  %s\n");
    addPair(" %s formatted   %s unchanged   ", L" %s 个已格式化   %s 个未更改   ");
    addPair(" seconds   ", L" 秒   ");
    addPair("%d min %d sec   ", L"%d 分 %d 秒   ");
    addPair("%s lines\n", L"%s 行\n");
    addPair("Using default options file %s\n", L"使用默认选项文件 %s\n");
    addPair("Invalid option file options:", L"选项文件中的无效选项：");
    addPair("Invalid command line options:", L"无效的命令行选项：");
    addPair("For help on options type 'pelorn -h'", L"有关选项的帮助，请输入 'pelorn -h'");
    addPair("Cannot open options file", L"无法打开选项文件");
    addPair("Cannot open directory", L"无法打开目录");
    addPair("Cannot process the input stream", L"无法处理输入流");
    addPair("Missing filename in %s\n", L"%s 中缺少文件名\n");
    addPair("Recursive option with no wildcard", L"递归选项没有通配符");
    addPair("Did you intend quote the filename", L"是否要用引号括住文件名");
    addPair("No file to process %s\n", L"没有要处理的文件 %s\n");
    addPair("Did you intend to use --recursive", L"是否要使用 --recursive");
    addPair("Cannot process UTF-32 encoding", L"无法处理 UTF-32 编码");
    addPair("\nPelorn has terminated", L"\nPelorn 已终止");
}

ChineseTraditional::ChineseTraditional()
{
    addPair("Formatted  %s\n", L"已格式化  %s\n");
    addPair("Unchanged  %s\n", L"未變更  %s\n");
    addPair("Directory  %s\n", L"目錄  %s\n");
    addPair("Exclude  %s\n", L"排除  %s\n");
    addPair("Exclude (unmatched)  %s\n", L"排除（無相符項目）  %s\n");
    addPair(" %s formatted   %s unchanged   ", L" %s 個已格式化   %s 個未變更   ");
    addPair(" seconds   ", L" 秒   ");
    addPair("%d min %d sec   ", L"%d 分 %d 秒   ");
    addPair("%s lines\n", L"%s 行\n");
    addPair("Using default options file %s\n", L"使用預設選項檔 %s\n");
    addPair("Invalid option file options:", L"選項檔中的無效選項：");
    addPair("Invalid command line options:", L"無效的命令列選項：");
    addPair("For help on options type 'pelorn -h'", L"如需選項說明，請輸入 'pelorn -h'");
    addPair("Cannot open options file", L"無法開啟選項檔");
    addPair("Cannot open directory", L"無法開啟目錄");
    addPair("Cannot process the input stream", L"無法處理輸入串流");
    addPair("Missing filename in %s\n", L"%s 中缺少檔案名稱\n");
    addPair("Recursive option with no wildcard", L"遞迴選項沒有萬用字元");
    addPair("Did you intend quote the filename", L"是否要用引號括住檔案名稱");
    addPair("No file to process %s\n", L"沒有要處理的檔案 %s\n");
    addPair("Did you intend to use --recursive", L"是否要使用 --recursive");
    addPair("Cannot process UTF-32 encoding", L"無法處理 UTF-32 編碼");
    addPair("\nPelorn has terminated", L"\nPelorn 已終止");
}

Hindi::Hindi()
{
    addPair("Formatted  %s\n", L"फ़ॉर्मैट किया गया  %s\n");
    addPair("Unchanged  %s\n", L"अपरिवर्तित  %s\n");
    addPair("Directory  %s\n", L"निर्देशिका  %s\n");
    addPair("Exclude  %s\n", L"बाहर रखा गया  %s\n");
    addPair("Exclude (unmatched)  %s\n", L"बाहर रखा गया (मेल नहीं खाया)  %s\n");
    addPair(" %s formatted   %s unchanged   ", L" %s फ़ॉर्मैट किए गए   %s अपरिवर्तित   ");
    addPair(" seconds   ", L" सेकंड   ");
    addPair("%d min %d sec   ", L"%d मिनट %d सेकंड   ");
    addPair("%s lines\n", L"%s पंक्तियाँ\n");
    addPair("Using default options file %s\n", L"डिफ़ॉल्ट विकल्प फ़ाइल %s का उपयोग किया जा रहा है\n");
    addPair("Invalid option file options:", L"विकल्प फ़ाइल में अमान्य विकल्प:");
    addPair("Invalid command line options:", L"अमान्य कमांड लाइन विकल्प:");
    addPair("For help on options type 'pelorn -h'", L"विकल्पों पर सहायता के लिए 'pelorn -h' टाइप करें");
    addPair("Cannot open options file", L"विकल्प फ़ाइल नहीं खोली जा सकती");
    addPair("Cannot open directory", L"निर्देशिका नहीं खोली जा सकती");
    addPair("Cannot process the input stream", L"इनपुट स्ट्रीम संसाधित नहीं की जा सकती");
    addPair("Missing filename in %s\n", L"%s में फ़ाइल नाम नहीं है\n");
    addPair("Recursive option with no wildcard", L"वाइल्डकार्ड के बिना पुनरावर्ती विकल्प");
    addPair("Did you intend quote the filename", L"क्या आप फ़ाइल नाम को उद्धरण चिह्नों में रखना चाहते थे");
    addPair("No file to process %s\n", L"संसाधित करने के लिए कोई फ़ाइल नहीं %s\n");
    addPair("Did you intend to use --recursive", L"क्या आप --recursive का उपयोग करना चाहते थे");
    addPair("Cannot process UTF-32 encoding", L"UTF-32 एन्कोडिंग संसाधित नहीं की जा सकती");
    addPair("\nPelorn has terminated", L"\nPelorn समाप्त हो गया है");
}

Japanese::Japanese()
{
    addPair("Formatted  %s\n", L"フォーマット済み  %s\n");
    addPair("Unchanged  %s\n", L"変更なし  %s\n");
    addPair("Directory  %s\n", L"ディレクトリ  %s\n");
    addPair("Exclude  %s\n", L"除外  %s\n");
    addPair("Exclude (unmatched)  %s\n", L"除外 (一致なし)  %s\n");
    addPair(" %s formatted   %s unchanged   ", L" %s 件フォーマット済み   %s 件変更なし   ");
    addPair(" seconds   ", L" 秒   ");
    addPair("%d min %d sec   ", L"%d 分 %d 秒   ");
    addPair("%s lines\n", L"%s 行\n");
    addPair("Using default options file %s\n", L"既定のオプション ファイル %s を使用します\n");
    addPair("Invalid option file options:", L"オプション ファイルの無効なオプション:");
    addPair("Invalid command line options:", L"無効なコマンド ライン オプション:");
    addPair("For help on options type 'pelorn -h'", L"オプションのヘルプは 'pelorn -h' と入力してください");
    addPair("Cannot open options file", L"オプション ファイルを開けません");
    addPair("Cannot open directory", L"ディレクトリを開けません");
    addPair("Cannot process the input stream", L"入力ストリームを処理できません");
    addPair("Missing filename in %s\n", L"%s にファイル名がありません\n");
    addPair("Recursive option with no wildcard", L"ワイルドカードのない再帰オプション");
    addPair("Did you intend quote the filename", L"ファイル名を引用符で囲むつもりでしたか");
    addPair("No file to process %s\n", L"処理するファイルがありません %s\n");
    addPair("Did you intend to use --recursive", L"--recursive を使うつもりでしたか");
    addPair("Cannot process UTF-32 encoding", L"UTF-32 エンコーディングは処理できません");
    addPair("\nPelorn has terminated", L"\nPelorn は終了しました");
}

Korean::Korean()
{
    addPair("Formatted  %s\n", L"포맷됨  %s\n");
    addPair("Unchanged  %s\n", L"변경 없음  %s\n");
    addPair("Directory  %s\n", L"디렉터리  %s\n");
    addPair("Exclude  %s\n", L"제외  %s\n");
    addPair("Exclude (unmatched)  %s\n", L"제외 (일치 항목 없음)  %s\n");
    addPair(" %s formatted   %s unchanged   ", L" %s개 포맷됨   %s개 변경 없음   ");
    addPair(" seconds   ", L" 초   ");
    addPair("%d min %d sec   ", L"%d분 %d초   ");
    addPair("%s lines\n", L"%s줄\n");
    addPair("Using default options file %s\n", L"기본 옵션 파일 %s 사용\n");
    addPair("Invalid option file options:", L"옵션 파일의 잘못된 옵션:");
    addPair("Invalid command line options:", L"잘못된 명령줄 옵션:");
    addPair("For help on options type 'pelorn -h'", L"옵션 도움말을 보려면 'pelorn -h'를 입력하십시오");
    addPair("Cannot open options file", L"옵션 파일을 열 수 없습니다");
    addPair("Cannot open directory", L"디렉터리를 열 수 없습니다");
    addPair("Cannot process the input stream", L"입력 스트림을 처리할 수 없습니다");
    addPair("Missing filename in %s\n", L"%s에 파일 이름이 없습니다\n");
    addPair("Recursive option with no wildcard", L"와일드카드가 없는 재귀 옵션");
    addPair("Did you intend quote the filename", L"파일 이름을 따옴표로 묶으려고 했습니까");
    addPair("No file to process %s\n", L"처리할 파일이 없습니다 %s\n");
    addPair("Did you intend to use --recursive", L"--recursive를 사용하려고 했습니까");
    addPair("Cannot process UTF-32 encoding", L"UTF-32 인코딩을 처리할 수 없습니다");
    addPair("\nPelorn has terminated", L"\nPelorn이 종료되었습니다");
}

} // namespace pelorn
