// An activity whose services fail: each method notes its call, then throws.
public class ThrowingActivity {
    private static final ThrowingActivity instance = new ThrowingActivity();

    public static Object getInstance() {
        return instance;
    }

    public void showRate() {
        RecordedCalls.add("ThrowingActivity.showRate");
        throw new IllegalStateException("no store");
    }

    public void commitScore(int score) {
        RecordedCalls.add("ThrowingActivity.commitScore " + score);
        throw new IllegalStateException("no leaderboard");
    }
}
