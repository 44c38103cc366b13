// The decision-tree pane's previews: the pane and each of its pages.
#include "Previews.h"

#include "outline/ui/DecisionTreePane.h"

ZUVO_PREVIEW("decision-tree", "the decision-tree pane with its two tabs")
{
    return new zuvo::DecisionTreePane;
}

ZUVO_PREVIEW("builder", "the decision tree's Builder page")
{
    return new zuvo::BuilderTabPage;
}

ZUVO_PREVIEW("settings-tab", "the decision tree's Settings page")
{
    return new zuvo::SettingsTabPage;
}
