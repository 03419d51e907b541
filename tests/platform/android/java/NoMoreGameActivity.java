// An activity of an older app version: it has no "showMoreGame".
public class NoMoreGameActivity {
    private static final NoMoreGameActivity instance = new NoMoreGameActivity();

    public static Object getInstance() {
        return instance;
    }

    public void showLeaderboard() { RecordedCalls.add("NoMoreGameActivity.showLeaderboard"); }
    public void showAdsInPause() { RecordedCalls.add("NoMoreGameActivity.showAdsInPause"); }
    public void showAdsInLevelSelect() { RecordedCalls.add("NoMoreGameActivity.showAdsInLevelSelect"); }
    public void showRate() { RecordedCalls.add("NoMoreGameActivity.showRate"); }
    public void backClick() { RecordedCalls.add("NoMoreGameActivity.backClick"); }
    public void commitScore(int score) { RecordedCalls.add("NoMoreGameActivity.commitScore " + score); }
}
