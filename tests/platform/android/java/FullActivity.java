// An activity with every method the game calls.
public class FullActivity {
    private static final FullActivity instance = new FullActivity();

    public static Object getInstance() {
        return instance;
    }

    public void showLeaderboard() { RecordedCalls.add("FullActivity.showLeaderboard"); }
    public void showAdsInPause() { RecordedCalls.add("FullActivity.showAdsInPause"); }
    public void showAdsInLevelSelect() { RecordedCalls.add("FullActivity.showAdsInLevelSelect"); }
    public void showRate() { RecordedCalls.add("FullActivity.showRate"); }
    public void showMoreGame() { RecordedCalls.add("FullActivity.showMoreGame"); }
    public void backClick() { RecordedCalls.add("FullActivity.backClick"); }
    public void commitScore(int score) { RecordedCalls.add("FullActivity.commitScore " + score); }
}
